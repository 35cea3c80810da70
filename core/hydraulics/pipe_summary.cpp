// The pipe summary of a case: every pipe's node names, diameter, kind and the
// effective head at its downstream node; shown in the run log during the
// design pass, three pipes to a row, 30 rows to a page.

#include <cmath>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/stages.h"
#include "core/model/capacities.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

void fill_summary(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    for (Table1<TableText>* t : {&m.pipe_summary_from, &m.pipe_summary_to, &m.pipe_summary_kind})
        t->create(kPipeSummaryCapacity);
    m.pipe_summary_diameter.create(kPipeSummaryCapacity);
    m.pipe_summary_head.create(kPipeSummaryCapacity);
    // Each pipe takes its from node, successor name, diameter and kind from its first slot and its
    // first link in the index; a pipe with no slot or no link is skipped and keeps its row as
    // created.
    for (long long j = 1; j <= m.pipe_count; ++j) {
        const auto slot = index.first_slot_of_pipe.of(j);
        const auto links = index.pipe_links.of(j);
        if (slot.empty() || links.empty()) continue;
        const SlotRef s = slot.front();
        const LinkRef l = links.front();
        m.pipe_summary_from[j] = m.node_name[s.node];
        m.pipe_summary_to[j] = m.successor_name(s.slot, s.node);
        // The loop link diameter is in metres and the summary shows millimetres, so a link of
        // 0.175 is stored as 175.
        m.pipe_summary_diameter[j] =
            static_cast<float>(static_cast<double>(m.loop_link_diameter(l.link, l.loop)) * 1000);
        m.pipe_summary_kind[j] = m.loop_link_kind_name(l.link, l.loop);
    }
    // The effective head at the pipe's downstream node; the last link in loop
    // order whose end is that node wins.
    for (long long j = 1; j <= m.pipe_count; ++j) {
        for (const LinkRef& l : index.pipe_links.of(j)) {
            const auto where = [&] { return link_text(m, l.link, l.loop); };
            // The effective head is the link end's grade minus its ground level.
            if (m.loop_link_to(l.link, l.loop) == m.pipe_summary_to[j])
                m.pipe_summary_head[j] = store_single(
                    static_cast<double>(m.loop_link_to_grade(l.link, l.loop)) - m.loop_link_to_ground(l.link, l.loop),
                    "有効水頭", where);
            // The from end is tested after the to end, so if both ends of one link name the
            // downstream node, the from end's head is the one kept.
            if (m.loop_link_from(l.link, l.loop) == m.pipe_summary_to[j])
                m.pipe_summary_head[j] = store_single(static_cast<double>(m.loop_link_from_grade(l.link, l.loop)) -
                                                          m.loop_link_from_ground(l.link, l.loop),
                                                      "有効水頭", where);
        }
    }
}

// Builds one column of a row: the from and to names padded to 5, the diameter with no decimals and
// the head with one.
std::string summary_column(const NetworkModel& m, long long j) {
    return "　" + pad_right(5, m.pipe_summary_from[j]) + " " + pad_right(5, m.pipe_summary_to[j]) +
           fmt_right("###0", m.pipe_summary_diameter[j]) + " " + fmt_right("###0.0", m.pipe_summary_head[j]);
}

void show_summary(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    log_empty_line(ctx);
    // Each page holds 90 pipes (30 rows of 3), and pages run from 0 to this count. For 95 pipes
    // the count is 1, so pages 0 and 1 are shown.
    m.summary_page_count = static_cast<int32_t>(std::floor(static_cast<double>(m.pipe_count) / 90));
    for (long long q = 0; q <= m.summary_page_count; ++q) {
        for (long long r = 1; r <= 30; ++r) {
            // The header is written whenever the line counter is 0. build_pipe_summary sets it to
            // 0 before the first page, and the page end sets it to 0 again.
            if (m.page_line_count == 0) {
                log_line(ctx, " ");
                log_line(ctx, "       --------------" + m.case_name[m.current_case] + "---------------");
                log_empty_line(ctx);
                log_line(ctx, "   節   点   口径   水頭   節   点  　口径   水頭   節   点   口径   水頭");
            }
            m.page_line_count += 1;
            clear_line_buffer(ctx);
            // Row r of page q shows pipes i, i+30 and i+60. For example, q=1 and r=5 gives pipes
            // 95, 125 and 155.
            const long long i = r + 90 * q;
            // Rows past the last pipe still count toward the 30 and log an empty line, so every
            // page has its full length.
            if (i > m.pipe_count) {
                log_empty_line(ctx);
                continue;
            }
            ctx.line_buffer = summary_column(m, i);
            if (i + 30 <= m.pipe_count) {
                ctx.line_buffer += summary_column(m, i + 30);
                if (i + 60 <= m.pipe_count) ctx.line_buffer += summary_column(m, i + 60);
            }
            log_line(ctx, ctx.line_buffer);
            // After 30 rows the counter restarts, two blank lines are logged, and ask_continue
            // pauses before the next header.
            if (m.page_line_count == 30) {
                m.page_line_count = 0;
                log_empty_line(ctx);
                log_empty_line(ctx);
                ask_continue(ctx);
            }
        }
    }
    log_line(ctx, " ");
}

}  // namespace

void build_pipe_summary(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管路の集計"));
    NetworkModel& m = ctx.model;
    m.page_line_count = 0;
    fill_summary(ctx);
    // The table is filled in every pass but logged only in the design pass.
    if (m.diameters_fixed == kDesignPass) show_summary(ctx);
}

}  // namespace kanromo
