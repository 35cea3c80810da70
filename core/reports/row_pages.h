#pragma once
// The page frame of the two side-by-side tables (diameter study table and
// water-by-days table): pages of 34 rows, each row showing the entries
// e, e + 34, … of its page, the rows counted in `page_line_count`.

#include <functional>

namespace kanromo {

struct RunContext;

inline constexpr long long kRowsPerPage = 34;

struct RowPageFrame {
    long long entries_per_page;  // 34 rows × entries side by side
    bool closing_empty_line;     // one empty line after the 34th row
    std::function<void()> write_header;
    // Writes the row whose first entry is e (e may lie beyond the entries).
    std::function<void(long long e)> write_row;
};

// Rows r = 1..34 of the pages p = 0..Int(entry_count / entries_per_page):
// the page header when `page_line_count` is 0, the count advanced, row
// e = r + entries_per_page × p, and after a page's 34th row the count back to
// 0 and a page break.
void print_row_pages(RunContext& ctx, long long entry_count, const RowPageFrame& frame);

}  // namespace kanromo
