/*
 * Walks pages and rows by fixed counts, so each page gets all 34 rows even when the entries run
 * out. The row writer decides what to print past the end.
 */
#include "core/reports/row_pages.h"

#include "core/model/report_channel.h"
#include "core/model/run_context.h"

namespace kanromo {

void print_row_pages(RunContext& ctx, long long entry_count, const RowPageFrame& frame) {
    NetworkModel& m = ctx.model;
    if (entry_count < 0) return;  // Int of a negative quotient: no page at all
    // For example, 136 pipes at 136 a page give last_page 1, so a second page follows with rows
    // for entries 137 to 170.
    long long last_page = entry_count / frame.entries_per_page;
    for (long long p = 0; p <= last_page; ++p) {
        for (long long r = 1; r <= kRowsPerPage; ++r) {
            if (m.page_line_count == 0) frame.write_header();
            ++m.page_line_count;
            frame.write_row(r + frame.entries_per_page * p);
        }
        if (m.page_line_count == kRowsPerPage) {
            m.page_line_count = 0;
            if (frame.closing_empty_line) report_empty_line(ctx);
            report_new_page(ctx);
        }
    }
}

}  // namespace kanromo
