/*
 * Tests of the report's node-data and pipe-data pages. The fixture puts one route of numbered
 * links and a matching node table into the model. A print stage then writes pages, and each page
 * is compared line by line with expected text built from space-padded fields. The expected headers
 * are built once from the shared page top, the section title, the column names, the rules and the
 * units. The tests cover how a page of thirty nodes counts nodes that print no row, finding node 1
 * by link start or end, printing each pipe once, and the break before the next part.
 */
#include <gtest/gtest.h>

#include "core/reports/report_stages.h"
#include "tests/support/numbered_name.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::LinkValues;
using test::LoopValues;
using test::sp;

// Adds two builders for the route and node table the tests share, filling the model m that the
// print stages read.
struct HydraulicDataReport : test::ReportPages {
    // A route J1 → J2 → … → J(links + 1); link k ends at grade 100 − k,
    // ground k and static level 110.
    void route(int links) {
        // A single loop holds every link of the route.
        LoopValues loop{1, 1, {}};
        for (int k = 1; k <= links; ++k) {
            LinkValues v;
            v.from = "J" + std::to_string(k);
            v.to = "J" + std::to_string(k + 1);
            // Each link is its own pipe, so the pipe-data page prints one row per link.
            v.pipe = static_cast<float>(k);
            // For example link 3 ends at J4 with grade 97, ground 3 and static 110, which the node
            // page shows as effective head 94 and static pressure 107.
            v.to_grade = static_cast<float>(100 - k);
            v.to_ground = static_cast<float>(k);
            v.to_static = 110;
            loop.links.push_back(v);
        }
        // Only link 1 gets start values, because only the first node is printed from the start of
        // the first link; every other node comes from a link end.
        loop.links[0].from_grade = 100;
        loop.links[0].from_ground = 2;
        loop.links[0].from_static = 110;
        test::set_loops(m, {loop});
    }
    void nodes(int count) {
        m.node_count = static_cast<float>(count);
        // Sized for the 1-based indices 1..count used below.
        m.data_node_name.create(count);
        m.node_ground_height.create(count);
        for (int i = 1; i <= count; ++i) m.data_node_name[i] = test::numbered("J", i);
        m.node_ground_height[1] = 3;  // differs from the ground stored at the start of link 1
    }
};

// Each section line is indented nine spaces and set between two copies of the rule, with a blank
// line after. Together with the page top this gives the 14 header lines the tests count.
std::vector<std::string> data_header(const std::string& section, const std::string& columns, const std::string& rule,
                                     const std::string& units) {
    return test::page_top(sp(38) + "********* 水　理　計　算　書 **********    事業名  :  試験地区", sp(94) + "普通期",
                          {sp(9) + section, "", sp(9) + columns, sp(9) + rule, sp(9) + units, sp(9) + rule, ""});
}

const std::vector<std::string> kNodeHeader =
    data_header(" ［節 点 デ - タ］ ", "節点名     動水頭      地盤高     有効水頭      静水圧  ",
                std::string(55, '*') + " ", "              (m)         (m)         (m)          (m)  ");

const std::vector<std::string> kPipeHeader =
    data_header(" ［管 路 デ - タ］ ",
                "始点     終点     呼び径     流速係数    管路長     流量       流速      動水勾配    損失水頭 ",
                std::string(94, '*'),
                "                    (mm)      (C)        (m)       (L/s)       (m/s)      (0/00)         (m)  ");

// X5 ends no link, so it prints no row but still counts toward the thirty on page 1. Page 1
// therefore shows 29 rows (J1 to J30 without J5), and J31 moves to page 2.
TEST_F(HydraulicDataReport, NodeDataPageOfThirtyCountsANodeWithoutRow) {
    route(30);
    nodes(31);
    m.data_node_name[5] = "X5";  // the end of no link: no row, but counted
    open(0);
    print_node_data(ctx);
    auto printed = pages();

    ASSERT_EQ(printed.size(), 3u);  // page 1, page 2, then the closing break
    EXPECT_EQ(printed[2], std::vector<std::string>{});
    // The 14 header lines plus 29 node rows.
    ASSERT_EQ(printed[0].size(), 14u + 29u);
    EXPECT_EQ(std::vector<std::string>(printed[0].begin(), printed[0].begin() + 14), kNodeHeader);
    // Node 1 from the start of link 1: its own ground height 3, effective
    // head 100 − 3, static pressure 110 − 2 (the ground stored with the link).
    EXPECT_EQ(printed[0][14],
              sp(9) + "J1" + sp(8) + "100.000" + sp(7) + "3.000" + sp(6) + "97.000" + sp(6) + "108.000");
    EXPECT_EQ(printed[0][15], sp(9) + "J2" + sp(9) + "99.000" + sp(7) + "1.000" + sp(6) + "98.000" + sp(6) + "109.000");
    // Index 18 is J6 because X5 left no row. J6 is the end of link 5: grade 95, ground 5, head 95
    // − 5 = 90, static 110 − 5 = 105.
    EXPECT_EQ(printed[0][17], sp(9) + "J4" + sp(9) + "97.000" + sp(7) + "3.000" + sp(6) + "94.000" + sp(6) + "107.000");
    EXPECT_EQ(printed[0][18], sp(9) + "J6" + sp(9) + "95.000" + sp(7) + "5.000" + sp(6) + "90.000" + sp(6) + "105.000");
    // J30 ends link 29: grade 71, ground 29, head 42, static 81.
    EXPECT_EQ(printed[0].back(),
              sp(9) + "J30" + sp(8) + "71.000" + sp(6) + "29.000" + sp(6) + "42.000" + sp(7) + "81.000");

    std::vector<std::string> page2 = kNodeHeader;
    page2.push_back(sp(9) + "J31" + sp(8) + "70.000" + sp(6) + "30.000" + sp(6) + "40.000" + sp(7) + "80.000");
    EXPECT_EQ(printed[1], page2);
    EXPECT_EQ(m.page_row_count, 0);
}

// J3 is node 1 but not the start of link 1, so it is found as the end of link 2. Its row shows
// that link's ground 2 (head 98 − 2 = 96), not the 3 stored for node 1. Z matches no link and gets
// no row.
TEST_F(HydraulicDataReport, NodeOneNotAtTheStartOfTheFirstLinkIsSearchedAsAnEnd) {
    route(2);
    nodes(3);
    m.data_node_name[1] = "J3";  // listed first, found as the end of link 2
    m.data_node_name[3] = "Z";   // nowhere
    open();
    print_node_data(ctx);
    std::vector<std::string> expected = kNodeHeader;
    expected.push_back(sp(9) + "J3" + sp(9) + "98.000" + sp(7) + "2.000" + sp(6) + "96.000" + sp(6) + "108.000");
    expected.push_back(sp(9) + "J2" + sp(9) + "99.000" + sp(7) + "1.000" + sp(6) + "98.000" + sp(6) + "109.000");
    EXPECT_EQ(lines(), expected);
}

// Pipe 2 is walked by loops 1 and 2; only its first link, in loop 1, is printed, with that link's
// negative flow and head loss. The units are converted: diameter 0.25 m prints as 250 mm, flow
// −0.0125 m3/s as −12.500 L/s, gradient 0.0035 as 3.500 per mille, and the length as 1,250.
TEST_F(HydraulicDataReport, PipeDataShowsEachPipeOnceFromItsFirstLink) {
    LinkValues first{.from = "J1",
                     .to = "J2",
                     .pipe = 2,
                     .diameter = 0.25f,
                     .length = 1250,
                     .c_value = 110,
                     .flow = -0.0125,
                     .head_loss = -4.375,
                     .velocity = 0.255f,
                     .gradient = 0.0035f};
    LinkValues again = first;  // the same pipe walked by a second loop
    again.flow = 0.0125;
    again.head_loss = 4.375;
    LinkValues other{.from = "LONGNAME",
                     .to = "J9",
                     .pipe = 3,
                     .diameter = 0.075f,
                     .length = 80,
                     .c_value = 100,
                     .flow = 0.0005,
                     .head_loss = 0.0625,
                     .velocity = 0.113f,
                     .gradient = 0.00078125f};
    test::set_loops(m, {{1, 1, {first}}, {2, 1, {again, other}}});
    m.pipe_count = 3;  // pipe 1 is on no loop: no row
    open();
    print_pipe_data(ctx);

    std::vector<std::string> expected = kPipeHeader;
    expected.push_back(sp(9) + "J1" + sp(7) + "J2" + sp(10) + "250" + sp(6) + "110" + sp(6) + "1,250" + sp(5) +
                       "-12.500" + sp(7) + "0.255" + sp(7) + "3.500" + sp(6) + "-4.375");
    // A name longer than six characters pushes the rest of the row right.
    expected.push_back(sp(9) + "LONGNAME" + sp(3) + "J9" + sp(11) + "75" + sp(6) + "100" + sp(9) + "80" + sp(7) +
                       "0.500" + sp(7) + "0.113" + sp(7) + "0.781" + sp(7) + "0.063");
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(m.page_row_count, 0);
}

// Thirty pipe rows exactly fill sheet 1 (14 + 30 lines). The calculation sheet must then start on
// sheet 2 with its own header, with no empty sheet in between.
TEST_F(HydraulicDataReport, ThirtyPipesEndWithoutAnEmptySheet) {
    route(30);
    m.pipe_count = 30;
    open(0);
    print_pipe_data(ctx);
    print_calculation_sheet(ctx);
    auto printed = pages();
    ASSERT_GE(printed.size(), 2u);
    ASSERT_EQ(printed[0].size(), 14u + 30u);
    EXPECT_EQ(printed[0][7], sp(9) + " ［管 路 デ - タ］ ");
    // The next part starts on the next sheet, with its header.
    ASSERT_GE(printed[1].size(), 6u);
    EXPECT_EQ(printed[1][5].substr(0, 48), sp(39) + "*********");
}

}  // namespace
}  // namespace kanromo
