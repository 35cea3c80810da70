// The node data sections: the area table (area, ground height, puddling day,
// soil) and the given-flow table (ground height and one flow per case
// column), in the node order of the connection section. The two tables share
// the page counter of the echo, which is reset only after both.

#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/network/echo_page.h"
#include "core/network/link_slots.h"
#include "core/network/network_readers.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

void read_area_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    m.data_node_name[r] = d.read_text();
    m.node_area[r] = d.read_single();
    m.node_ground_height[r] = d.read_single();
    m.node_days[r] = d.read_single();
    m.node_soil[r] = d.read_single();
    // An irrigated area without a soil kind is on the first soil.
    if (m.node_area[r] > 0 && m.node_soil[r] == 0) m.node_soil[r] = 1;
}

void echo_area_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    clear_line_buffer(ctx);
    ctx.line_buffer = "     " + pad_right(5, m.data_node_name[r]) + fmt_right("#######0", m.node_area[r]) +
                      fmt_right("####0.#0", m.node_ground_height[r]) + fmt_right("#######0", m.node_days[r]) +
                      fmt_right("#######0", m.node_soil[r]);
    log_line(ctx, ctx.line_buffer);
}

void read_area_table(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    long long nodes = record_count(m);
    skip_section_comments(ctx, "面積表");
    for (long long r = 1; r <= nodes; ++r) {
        read_area_record(ctx, r);
        if (m.check_flag == 1 && m.echo_line_count == 0) log_line(ctx, "   節点        面積    ＧＨ    日数     土壌");
        m.echo_line_count += 1;
        if (m.check_flag == 1) echo_area_record(ctx, r);
        // From here on the days value is the case column of the puddling
        // day: column 1 is the ordinary period, column d + 1 day d.
        if (m.node_days[r] > 0) m.node_days[r] = static_cast<float>(static_cast<double>(m.node_days[r]) + 1.0);
        if (m.check_flag == 1) break_full_echo_page(ctx, m.echo_line_count, 2);
    }
    log_empty_line(ctx);
}

void echo_given_flow_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    clear_line_buffer(ctx);
    ctx.line_buffer = "     " + pad_right(5, m.data_node_name[r]) + fmt_right("####0.#0", m.node_ground_height[r]);
    for (long long j = 1; j <= m.case_count; ++j) ctx.line_buffer += fmt_right("###0.#0", m.node_given_flow(j, r));
    log_line(ctx, ctx.line_buffer);
}

void read_given_flow_table(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    long long nodes = record_count(m);
    skip_section_comments(ctx, "流量表");
    for (long long r = 1; r <= nodes; ++r) {
        m.data_node_name[r] = d.read_text();
        m.node_ground_height[r] = d.read_single();
        for (long long j = 1; j <= m.case_count; ++j) m.node_given_flow(j, r) = d.read_single();
    }
    for (long long r = 1; r <= nodes; ++r) {
        if (m.check_flag == 1 && m.echo_line_count == 0)
            log_line(ctx, day_header("    節点     ＧＨ  普通期", "####0", m.case_count - 1));
        m.echo_line_count += 1;
        if (m.check_flag == 1) {
            echo_given_flow_record(ctx, r);
            break_full_echo_page(ctx, m.echo_line_count, 2);
        }
    }
    log_empty_line(ctx);
    log_empty_line(ctx);
}

}  // namespace

void read_node_data(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.flow_option != 1) read_area_table(ctx);
    if (m.flow_option != 0) read_given_flow_table(ctx);
    m.echo_line_count = 0;
    if (m.check_flag == 1) ask_continue(ctx);
}

}  // namespace kanromo
