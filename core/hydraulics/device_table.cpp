// The booster pump and reducing valve table of the design pass in the run
// log, and the device labels and signs of the device heads for the reports.

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// Right-aligned numeric field in the given picture, used for the grades and the device head.
std::string grade_field(float value) { return fmt_right("#####0.##0", value); }

// The table line of a device link, or "" when the link is no device link
// with a value.
std::string device_line(const NetworkModel& m, long long k, long long g) {
    // Links without the device flag never give a line.
    if (m.loop_link_device_flag(k, g) != kDeviceLink) return "";
    const float rev = m.loop_link_reversed(k, g);
    const float fc = m.loop_link_from_change(k, g);
    const float tc = m.loop_link_to_change(k, g);
    const float fg = m.loop_link_from_grade(k, g);
    const float tg = m.loop_link_to_grade(k, g);
    const float dh = m.loop_link_device_head(k, g);
    const std::string to = "  " + pad_right(4, m.loop_link_to(k, g));
    const std::string from = "  " + pad_right(4, m.loop_link_from(k, g));
    // The walk direction picks the downstream end: along the walk it is the to-node and the to
    // change, against it the from-node and the from change. A positive change there makes a
    // booster pump. The grades are printed upstream first.
    if (rev == kAlongWalk && tc > 0)
        return to + "  ブ-スタ-ポンプ   " + grade_field(fg) + grade_field(tg) + grade_field(dh);
    if (rev == kAgainstWalk && fc > 0)
        return from + "  ブ-スタ-ポンプ   " + grade_field(tg) + grade_field(fg) + grade_field(dh);
    // A negative change makes a reducing valve, and its device head is printed negated.
    if (rev == kAgainstWalk && fc < 0)
        return from + "  減　圧　弁 　　  " + grade_field(tg) + grade_field(fg) + grade_field(-dh);
    if (rev == kAlongWalk && tc < 0)
        return to + "  減　圧　弁　　　 " + grade_field(fg) + grade_field(tg) + grade_field(-dh);
    // A zero change, or a reversed value that is neither along nor against the walk, gives no
    // line.
    return "";
}

}  // namespace

void show_devices(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "加減圧の表示"));
    NetworkModel& m = ctx.model;
    // Created before the check on pressure points, so the label table exists even when there are
    // none.
    create_link_table(ctx, m.loop_link_device_label);
    if (m.pressure_point_count <= 0) return;
    // The log table is written only in the design pass, and it is followed by the continue prompt.
    if (m.diameters_fixed == kDesignPass) {
        log_empty_line(ctx);
        log_line(ctx, " 節点                        一次圧    二次圧    増減圧    ");
        log_line(ctx, "                               (m)       (m)       (m)     ");
        for_each_loop_link(m, [&](const LoopLink& l) {
            std::string line = device_line(m, l.k, l.g);
            if (!line.empty()) log_line(ctx, line);
        });
        ask_continue(ctx);
    }
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        const float fc = m.loop_link_from_change(k, g);
        const float tc = m.loop_link_to_change(k, g);
        const bool dev = m.loop_link_device_flag(k, g) == kDeviceLink;
        // Negates the head of any link with a negative change at either end, whether or not it has
        // the device flag.
        if (fc < 0 || tc < 0) m.loop_link_device_head(k, g) = -m.loop_link_device_head(k, g);
        if (dev && (fc > 0 || tc > 0)) m.loop_link_device_label(k, g) = "  ブ-スタ-ポンプ = ";
        // Comes after the booster check, so a link with one positive and one negative change ends
        // up with the reducing valve label.
        if (dev && (fc < 0 || tc < 0)) m.loop_link_device_label(k, g) = "  減圧弁 = ";
    });
}

}  // namespace kanromo
