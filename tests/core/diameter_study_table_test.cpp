/*
 * Checks the paged diameter study table, which lists each pipe's end nodes, diameter and head in
 * four columns of 34 rows, so 136 pipes fit on a page. The fixture fills the pipe summary tables
 * with made-up pipes, prints the table and returns the captured lines. Pipe r shares a row with
 * pipes r + 34, r + 68 and r + 102. Each page is a 10-line header, then 34 rows, then an empty
 * closing line. The tests probe a partial page, an exactly full page and one pipe past it.
 */
#include <gtest/gtest.h>

#include "core/reports/report_stages.h"
#include "tests/support/numbered_name.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::slice;
using test::sp;

// Pipe e runs from "S<e>" to "E<e>", diameter 100 + e mm, head e + 0.25 m.
struct DiameterStudyTable : test::ReportPages {
    // The summary tables are created with room for 500 pipes whatever the count, so only entries
    // 1..count are set.
    void pipes(int count) {
        m.pipe_count = static_cast<float>(count);
        m.pipe_summary_from.create(500);
        m.pipe_summary_to.create(500);
        m.pipe_summary_diameter.create(500);
        m.pipe_summary_head.create(500);
        for (int e = 1; e <= count; ++e) {
            m.pipe_summary_from[e] = test::numbered("S", e);
            m.pipe_summary_to[e] = test::numbered("E", e);
            m.pipe_summary_diameter[e] = static_cast<float>(100 + e);
            m.pipe_summary_head[e] = static_cast<float>(e) + 0.25f;
        }
    }
    std::vector<std::string> print(int count) {
        pipes(count);
        m.page_line_count = 7;  // set back to 0 by the table
        open();
        print_diameter_study_table(ctx);
        return lines();
    }
};

// Rule line that appears above and below the column headings in the header.
const std::string kRule = sp(6) + std::string(125, '*');

// 10 lines: the title literal is 88 cells.
const std::vector<std::string> kHeader =
    test::page_top(sp(38) + "********** 口　径　検　討　用 ********** 事業名 : 試験地区", sp(90) + "普通期",
                   {
                       kRule,
                       "       節    点      口径     水頭     節    点      口径     水頭     節    点      口径     "
                       "水頭     節    点"
                       "      口径     水頭",
                       kRule,
                   });

// Page p of the output: 10 header lines, 34 rows, one closing empty line.
constexpr size_t kPageLines = 45;

TEST_F(DiameterStudyTable, FortyPipesOnOnePage) {
    auto out = print(40);
    ASSERT_EQ(out.size(), kPageLines);
    EXPECT_EQ(slice(out, 0, 10), kHeader);
    // Row 1: pipes 1 and 35; diameters end in cells 25 and 57, heads in 34
    // and 66.
    EXPECT_EQ(out[10], sp(7) + "S1     E1      101     1.25" + sp(5) + "S35    E35     135    35.25");
    // Row 6 is the last with a second column: pipes 35..40 fill column 2 only as far as 6 + 34 =
    // 40.
    EXPECT_EQ(out[15], sp(7) + "S6     E6      106     6.25" + sp(5) + "S40    E40     140    40.25");
    EXPECT_EQ(out[16], sp(7) + "S7     E7      107     7.25");
    EXPECT_EQ(out[43], sp(7) + "S34    E34     134    34.25");
    EXPECT_EQ(out[44], "");
    EXPECT_EQ(m.page_line_count, 0);
}

TEST_F(DiameterStudyTable, FullPageOf136IsFollowedByAnEmptyPage) {
    auto out = print(136);
    // 136 = 4 × 34 fills the first page exactly, yet a second page with a header and 35 empty
    // lines still follows.
    ASSERT_EQ(out.size(), 2 * kPageLines);
    EXPECT_EQ(out[10], sp(7) + "S1     E1      101     1.25" + sp(5) + "S35    E35     135    35.25" + sp(5) +
                           "S69    E69     169    69.25" + sp(5) + "S103   E103    203   103.25");
    EXPECT_EQ(out[43], sp(7) + "S34    E34     134    34.25" + sp(5) + "S68    E68     168    68.25" + sp(5) +
                           "S102   E102    202   102.25" + sp(5) + "S136   E136    236   136.25");
    EXPECT_EQ(slice(out, kPageLines, 10), kHeader);
    EXPECT_EQ(slice(out, kPageLines + 10, 35), std::vector<std::string>(35, ""));
}

TEST_F(DiameterStudyTable, Pipe137StandsAloneOnTheSecondPage) {
    auto out = print(137);
    ASSERT_EQ(out.size(), 2 * kPageLines);
    EXPECT_EQ(slice(out, kPageLines, 10), kHeader);
    // Pipe 137 starts row 1 of the second page; its 33 remaining rows and the closing line are
    // empty.
    EXPECT_EQ(out[kPageLines + 10], sp(7) + "S137   E137    237   137.25");
    EXPECT_EQ(slice(out, kPageLines + 11, 34), std::vector<std::string>(34, ""));
}

}  // namespace
}  // namespace kanromo
