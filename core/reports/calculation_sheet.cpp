// The calculation sheet of the hydraulic calculation report: every loop and
// open route walked link by link, each link's pipe data and results (or its
// device) on one line at column 5, the levels at its nodes on lines of their
// own at column 86; 16 units (loop labels and links) to a numbered page.

#include <cmath>

#include "core/model/flag_values.h"
#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/displayed_values.h"
#include "core/reports/page_title.h"
#include "core/reports/report_stages.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

constexpr long long kLinkColumn = 5;
constexpr long long kNodeColumn = 86;
constexpr long long kPageNumberColumn = 128;
constexpr float kUnitsPerPage = 16;
// A loop's last link that is the 15th unit of a page ends the page, so that
// the next loop's label never stands alone as its 16th unit.
constexpr float kUnitsBeforeFifteenth = 14;

constexpr const char* kTitle =
    "                                       ********* 水　理　計　算　書 ********** 事業名 : ";
constexpr const char* kColumnHeader =
    "      節点番号    管種   口径  延長  係数     流 量   流 速    勾 配    損 失  逓加損失     動水位     地盤高"
    "    静水頭   有効水頭";
constexpr const char* kUnitLine =
    "      NO - NO            (mm)   (m)   (C)     (L/s)   (m/s)   (0/00)      (m)      (m)         (m)        (m)"
    "       (m)       (m)";

// The masks of the number columns.
const NumberMask kWholeMask("####0");      // diameter, length, C value
const NumberMask kLevelMask("####0.##0");  // flow, hydraulic grade, ground height
const NumberMask kVelocityMask("##0.##0");
const NumberMask kLossMask("###0.##0");  // gradient, head losses, static and effective head

void write_header(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    m.sheet_page_number = static_cast<float>(static_cast<double>(m.sheet_page_number) + 1);
    std::string page_number = "P";
    page_number += plain_number_text(m.sheet_page_number);
    write_page_title(ctx, kTitle, 90, kPageNumberColumn, page_number);
    report_empty_line(ctx);
    report_line(ctx, kColumnHeader);
    report_line(ctx, rule_line(6, 125));
    report_line(ctx, kUnitLine);
    report_line(ctx, rule_line(6, 125));
    report_empty_line(ctx);
}

void add_unit(NetworkModel& m) { m.page_row_count = static_cast<float>(static_cast<double>(m.page_row_count) + 1); }

// Hydraulic grade, ground height, static head and effective head of a node.
void write_node_line(RunContext& ctx, float grade, float ground, float static_level) {
    clear_line_buffer(ctx);
    std::string& line = ctx.line_buffer;
    line += "    ";
    append_right(line, kLevelMask, grade);
    line += "  ";
    append_right(line, kLevelMask, ground);
    line += "  ";
    append_right(line, kLossMask, single_difference(static_level, ground));
    line += "  ";
    append_right(line, kLossMask, single_difference(grade, ground));
    report_tab_line(ctx, kNodeColumn, line);
}

void append_link_names(RunContext& ctx, long long k, long long g) {
    const NetworkModel& m = ctx.model;
    ctx.line_buffer += "  ";
    append_pad_right(ctx.line_buffer, 5, m.loop_link_from(k, g));
    append_pad_right(ctx.line_buffer, 5, m.loop_link_to(k, g));
}

void append_device(RunContext& ctx, long long k, long long g) {
    const NetworkModel& m = ctx.model;
    ctx.line_buffer +=
        "      " + m.loop_link_device_label(k, g) + plain_number_text(m.loop_link_device_head(k, g)) + " m ";
}

void append_pipe(RunContext& ctx, long long k, long long g) {
    const NetworkModel& m = ctx.model;
    std::string& line = ctx.line_buffer;
    auto field = [&line](const NumberMask& mask, auto value) {
        line += ' ';
        append_right(line, mask, value);
    };
    line += "  ";
    append_pad_right(line, 5, m.loop_link_kind_name(k, g));
    field(kWholeMask, single_thousandfold(m.loop_link_diameter(k, g)));
    field(kWholeMask, m.loop_link_length(k, g));
    field(kWholeMask, m.loop_link_c_value(k, g));
    field(kLevelMask, m.loop_link_flow(k, g) * 1000);
    field(kVelocityMask, m.loop_link_velocity(k, g));
    field(kLossMask, single_thousandfold(std::fabs(m.loop_link_gradient(k, g))));
    field(kLossMask, m.loop_link_head_loss(k, g));
    field(kLossMask, m.loop_link_to_cum_loss(k, g));
}

// The link line: a device link shows its device and head change, a pipe
// link its pipe data and results; a link marked otherwise has no line.
void write_link_line(RunContext& ctx, long long k, long long g) {
    float device_flag = ctx.model.loop_link_device_flag(k, g);
    if (device_flag != kPlainLink && device_flag != kDeviceLink) return;
    clear_line_buffer(ctx);
    append_link_names(ctx, k, g);
    if (device_flag == kDeviceLink) {
        append_device(ctx, k, g);
    } else {
        append_pipe(ctx, k, g);
    }
    report_tab_line(ctx, kLinkColumn, ctx.line_buffer);
}

void write_link(RunContext& ctx, long long k, long long g, long long links) {
    NetworkModel& m = ctx.model;
    if ((g == 1 && k == 1) || m.page_row_count == 0) write_header(ctx);
    if (k == 1) {
        std::string label = "  管網 = NO";
        label += plain_number_text(m.loop_number[g]);
        report_tab_line(ctx, kLinkColumn, label);
        add_unit(m);
    }
    // The start node's levels open a loop and a page.
    if (k == 1 || m.page_row_count == 0)
        write_node_line(ctx, m.loop_link_from_grade(k, g), m.loop_link_from_ground(k, g),
                        m.loop_link_from_static(k, g));
    write_link_line(ctx, k, g);
    // The last link of a closed loop ends at the loop's start node.
    bool closes_loop = m.loop_is_open[g] == kClosedLoop && k == links;
    float end_grade = closes_loop ? m.loop_link_from_grade(1, g) : m.loop_link_to_grade(k, g);
    write_node_line(ctx, end_grade, m.loop_link_to_ground(k, g), m.loop_link_to_static(k, g));

    if (k == links && m.page_row_count == kUnitsBeforeFifteenth) add_unit(m);
    add_unit(m);
    if (m.page_row_count == kUnitsPerPage) m.page_row_count = 0;
    if (m.page_row_count == 0) report_new_page(ctx);
}

}  // namespace

void print_calculation_sheet(RunContext& ctx) {
    StageScope stage(ctx, "水理計算書の計算表");
    NetworkModel& m = ctx.model;
    for_each_loop_link(m, [&](const LoopLink& link) { write_link(ctx, link.k, link.g, link.links); });
    m.sheet_page_number = 0;
    m.page_row_count = 0;
    report_new_page(ctx);
}

}  // namespace kanromo
