// The pipe data of the hydraulic calculation report: one row per pipe, in
// pipe-number order, from the first loop link that carries the pipe (its
// flow and head loss signed in that loop's walking direction).

#include <optional>

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/data_section.h"
#include "core/reports/displayed_values.h"
#include "core/reports/report_stages.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

const DataSectionLayout kLayout{
    " ［管 路 デ - タ］ ",
    "始点     終点     呼び径     流速係数    管路長     流量       流速      動水勾配    損失水頭 ",
    std::string(94, '*'),
    "                    (mm)      (C)        (m)       (L/s)       (m/s)      (0/00)         (m)  ",
};

// The masks of the number columns.
const NumberMask kDiameterMask("##,##0");
const NumberMask kCValueMask("#####0");
const NumberMask kLengthMask("####,##0");
const NumberMask kResultMask("####0.##0");  // flow, velocity, gradient, head loss

void append_pipe_row(RunContext& ctx, long long k, long long g) {
    const NetworkModel& m = ctx.model;
    std::string& line = ctx.line_buffer;
    auto field = [&line](const NumberMask& mask, auto value) {
        line += "   ";
        append_right(line, mask, value);
    };
    append_pad_right(line, 6, m.loop_link_from(k, g));
    line += "   ";
    append_pad_right(line, 6, m.loop_link_to(k, g));
    field(kDiameterMask, single_thousandfold(m.loop_link_diameter(k, g)));
    field(kCValueMask, m.loop_link_c_value(k, g));
    field(kLengthMask, m.loop_link_length(k, g));
    field(kResultMask, m.loop_link_flow(k, g) * 1000);
    field(kResultMask, m.loop_link_velocity(k, g));
    field(kResultMask, single_thousandfold(m.loop_link_gradient(k, g)));
    field(kResultMask, m.loop_link_head_loss(k, g));
}

}  // namespace

void print_pipe_data(RunContext& ctx) {
    StageScope stage(ctx, "水理計算書の管路データ");
    const NetworkModel& m = ctx.model;
    const FirstLinks& first = first_links(ctx);
    print_data_section(ctx, kLayout, whole_count(m.pipe_count, "pipe_count"), [&](long long i) {
        std::optional<LoopLink> link = first.carrying_pipe(static_cast<double>(i));
        if (!link) return;
        clear_line_buffer(ctx);
        append_pipe_row(ctx, link->k, link->g);
        report_tab_line(ctx, kDataSectionColumn, ctx.line_buffer);
    });
}

}  // namespace kanromo
