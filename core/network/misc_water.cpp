/*
 * Reads the miscellaneous water sections and turns them into water per node per day. The kind list
 * (a name and a unit quantity per kind) is read first, then the table of units of every kind at
 * every node, and only then is the water computed, because the computation multiplies one by the
 * other. read_misc_water skips all three steps when flow_option is 1 or there are no kinds. The
 * units-table echo uses page_line_count as its page counter and resets it to 0 when the table is
 * done.
 */
#include "core/network/misc_water.h"

#include <cmath>

#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/network/echo_page.h"
#include "core/network/link_slots.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

void read_kinds(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "雑給水の種類");
    for (long long s = 1; s <= m.misc_kind_count; ++s) {
        m.misc_kind_name[s] = ctx.data.read_text();
        m.misc_kind_unit[s] = ctx.data.read_single();
    }
    // The kind echo appears for any non-zero check flag, but the table echo below appears only
    // when the flag is exactly 1.
    if (m.check_flag == 0) return;
    for (long long s = 1; s <= m.misc_kind_count; ++s)
        log_line(ctx, "  " + pad_left(10, m.misc_kind_name[s]) + "  " + fmt_right("##0,##0", m.misc_kind_unit[s]));
    log_line(ctx, " ");
    ask_continue(ctx);
}

void log_units_header(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    clear_line_buffer(ctx);
    ctx.line_buffer = "    節点  ";
    for (long long s = 1; s <= m.misc_kind_count; ++s) ctx.line_buffer += fmt_right("####0", static_cast<int32_t>(s));
    log_line(ctx, ctx.line_buffer);
    log_empty_line(ctx);
}

void echo_units_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    clear_line_buffer(ctx);
    ctx.line_buffer = "     " + pad_right(5, m.data_node_name[r]);
    for (long long s = 1; s <= m.misc_kind_count; ++s) ctx.line_buffer += fmt_right("####0", m.node_misc_units(s, r));
    log_line(ctx, ctx.line_buffer);
}

void read_units_table(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    long long nodes = record_count(m);
    skip_section_comments(ctx, "雑給水の単位数");
    for (long long r = 1; r <= nodes; ++r) {
        // A zero line count marks the start of a page, so the column header (the kind numbers
        // 1..misc_kind_count) is written before the first row of each page.
        if (m.check_flag == 1 && m.page_line_count == 0) log_units_header(ctx);
        m.page_line_count += 1;
        m.data_node_name[r] = ctx.data.read_text();
        for (long long s = 1; s <= m.misc_kind_count; ++s) m.node_misc_units(s, r) = ctx.data.read_single();
        if (m.check_flag == 1) {
            echo_units_record(ctx, r);
            break_full_echo_page(ctx, m.page_line_count, 2);
        }
    }
    log_empty_line(ctx);
    // Reset so that the next echo section starts on a fresh page with its own header.
    m.page_line_count = 0;
    if (m.check_flag == 1) ask_continue(ctx);
}

}  // namespace

void compute_misc_water(NetworkModel& m) {
    long long nodes = record_count(m);
    for (long long r = 1; r <= nodes; ++r) {
        for (long long s = 1; s <= m.misc_kind_count; ++s) {
            // Computed in double so that the product is not rounded to float before the rounding
            // below.
            double litres = static_cast<double>(m.node_misc_units(s, r)) * static_cast<double>(m.misc_kind_unit[s]);
            // Litres to m3 rounded half up to 0.01 m3 (10 litres): 3 units of 250 give 750, then
            // floor(75.5) / 100 = 0.75; 755 litres give floor(76.0) / 100 = 0.76.
            m.node_misc_water_by_kind(s, r) = static_cast<float>(std::floor(litres / 10.0 + 0.5) / 100.0);
        }
        // The rounded water of each kind is added to node_misc_water[r], so the node total is a
        // sum of rounded values.
        for (long long s = 1; s <= m.misc_kind_count; ++s)
            m.node_misc_water[r] = static_cast<float>(static_cast<double>(m.node_misc_water[r]) +
                                                      static_cast<double>(m.node_misc_water_by_kind(s, r)));
    }
}

void read_misc_water(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.flow_option == 1 || m.misc_kind_count == 0) return;
    read_kinds(ctx);
    read_units_table(ctx);
    compute_misc_water(m);
}

}  // namespace kanromo
