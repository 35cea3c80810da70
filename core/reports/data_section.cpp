/*
 * Prints one section of rows under a repeated page header and tracks its place on the page in the
 * model's page_row_count. A header is written whenever that count is 0, the page breaks at 30
 * counted rows, and the count is set back to 0 at the end, so whatever prints next starts on a new
 * page with a count of 0.
 */
#include "core/reports/data_section.h"

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/reports/page_title.h"

namespace kanromo {

namespace {

constexpr float kRowsPerPage = 30;

constexpr const char* kTitle =
    "                                      ********* 水　理　計　算　書 **********    事業名  :  ";

void write_header(RunContext& ctx, const DataSectionLayout& layout) {
    write_page_title(ctx, kTitle, 94);
    report_tab_line(ctx, kDataSectionColumn, layout.section_line);
    report_empty_line(ctx);
    report_tab_line(ctx, kDataSectionColumn, layout.column_header);
    report_tab_line(ctx, kDataSectionColumn, layout.rule);
    report_tab_line(ctx, kDataSectionColumn, layout.unit_line);
    report_tab_line(ctx, kDataSectionColumn, layout.rule);
    report_empty_line(ctx);
}

}  // namespace

void print_data_section(RunContext& ctx, const DataSectionLayout& layout, long long count,
                        const std::function<void(long long i)>& write_row) {
    NetworkModel& m = ctx.model;
    for (long long i = 1; i <= count; ++i) {
        if (m.page_row_count == 0) write_header(ctx, layout);
        write_row(i);
        // Counted whether or not a row was written.
        m.page_row_count = static_cast<float>(static_cast<double>(m.page_row_count) + 1);
        // Row 30 ends the page. With 31 rows, for example, row 31 opens a second page with its own
        // header, and the closing break follows it.
        if (m.page_row_count == kRowsPerPage) {
            m.page_row_count = 0;
            report_new_page(ctx);
        }
    }
    m.page_row_count = 0;
    report_new_page(ctx);
}

}  // namespace kanromo
