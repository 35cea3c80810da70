#pragma once
// The frame shared by the node data and the pipe data of the hydraulic
// calculation report: a 14-line page header whose section lines stand at
// column 10, 30 rows to a page counted in `page_row_count`, and a page
// break at the end of the section.

#include <functional>
#include <string>

namespace kanromo {

struct RunContext;

struct DataSectionLayout {
    std::string section_line;
    std::string column_header;
    std::string rule;
    std::string unit_line;
};

// The column where the section lines and the rows start.
inline constexpr long long kDataSectionColumn = 10;

// For i = 1..count: the page header when `page_row_count` is 0, then
// `write_row`(i) (which may write nothing), then the row counted; after 30
// rows and after the last one, the count back to 0 and a page break.
void print_data_section(RunContext& ctx, const DataSectionLayout& layout, long long count,
                        const std::function<void(long long i)>& write_row);

}  // namespace kanromo
