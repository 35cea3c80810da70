/*
 * Checks the calculation sheet one printed line at a time. Each test loads loops of link values
 * into the fixture's model with test::set_loops, opens the report, calls
 * print_calculation_sheet(ctx) and compares the output from lines() or pages() with text built
 * here. A page is the 13-line head from sheet_header, then for each loop a label line, the start
 * node line of its first link, and for each link a link line and an end node line. The tests cover
 * page breaks, the start node repeated on a new page, device links, the closing link of a loop and
 * a title too long for its line.
 */
#include <gtest/gtest.h>

#include "core/reports/report_stages.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::LinkValues;
using test::LoopValues;
using test::sp;

// The tests use m, ctx, open(), lines() and pages() from test::ReportPages; the struct adds no
// members of its own.
struct CalculationSheet : test::ReportPages {};

// Six spaces, then asterisks over cells 7 to 131.
const std::string kRule = sp(6) + std::string(125, '*');

// 13 lines. The title literal takes 88 cells and "試験地区" 8 more, so 31
// spaces bring the page number to cell 128.
std::vector<std::string> sheet_header(int page) {
    // Index 5 of the returned head is the title line, as printed[0][5] and written[5] below show.
    // The period line follows it, then the six lines listed here.
    return test::page_top(
        sp(39) + "********* 水　理　計　算　書 ********** 事業名 : 試験地区" + sp(31) + "P" + std::to_string(page),
        sp(90) + "普通期",
        {"",
         "      節点番号    管種   口径  延長  係数     流 量   流 速    勾 配    損 失  逓加損失     動水位"
         "     地盤高    静水頭   有効水頭",
         kRule,
         "      NO - NO            (mm)   (m)   (C)     (L/s)   (m/s)   (0/00)      (m)      (m)         (m)"
         "        (m)       (m)       (m)",
         kRule, ""});
}

// A link whose values are all zero except its names and grades (start grade
// k, end grade k + 0.5), to follow the walk.
LinkValues plain_link(const std::string& prefix, int k) {
    LinkValues v;
    v.from = prefix + std::to_string(k);
    v.to = prefix + std::to_string(k + 1);
    v.from_grade = static_cast<float>(k);
    // Grades rise by 0.5 along a plain_loop: link k runs from k to k + 0.5, and link k + 1 starts
    // at k + 1. Every node line therefore shows which link printed it; the end of link 15, for
    // example, reads 15.500.
    v.to_grade = static_cast<float>(k) + 0.5f;
    return v;
}

LoopValues plain_loop(float number, const std::string& prefix, int links) {
    LoopValues loop{number, 1, {}};
    // Links go from prefix1 to prefix2, and so on up to prefix{links + 1}. With links = 0 the loop
    // has no links.
    for (int k = 1; k <= links; ++k) loop.links.push_back(plain_link(prefix, k));
    return loop;
}

// Node line of grade g (written as text) with zero ground and static level:
// grade in cells 90–98, zeros to cell 119, effective head = grade.
std::string zero_ground_node_line(const std::string& g) {
    // lead = 98 − the width of g, so the grade always ends in cell 98: "1.000" gets 93 spaces and
    // "15.500" gets 92. The last field is padded to 10 cells and ends in cell 129.
    int lead = 85 + 4 + 9 - static_cast<int>(g.size());
    return sp(lead) + g + sp(6) + "0.000" + sp(5) + "0.000" + sp(10 - static_cast<int>(g.size())) + g;
}

TEST_F(CalculationSheet, OneRouteOfThreeLinksOnOnePage) {
    // Values are in metres and m³/s. The sheet prints diameter 0.2 as 200 mm, flow 0.0125 as
    // 12.500 L/s and gradient 0.00123 as 1.230 per mille.
    LinkValues l1{.from = "N1",
                  .to = "N2",
                  .kind = "VP",
                  .pipe = 1,
                  .diameter = 0.2f,
                  .length = 150,
                  .c_value = 110,
                  .flow = 0.0125,
                  .head_loss = 0.18456,
                  .velocity = 0.398f,
                  .gradient = 0.00123f,
                  .to_cum_loss = 0.185f,
                  .from_grade = 50,
                  .to_grade = 49.75f,
                  .from_ground = 10,
                  .to_ground = 12.25f,
                  .from_static = 60,
                  .to_static = 60};
    LinkValues l2{.from = "N2",
                  .to = "N3",
                  .kind = "DCIP",
                  .pipe = 2,
                  .diameter = 0.15f,
                  .length = 1200,
                  .c_value = 130,
                  .flow = 0.00625,
                  .head_loss = 1.5,
                  .velocity = 0.354f,
                  .gradient = 0.00125f,
                  .to_cum_loss = 1.685f,
                  .from_grade = 49.75f,
                  .to_grade = 48.25f,
                  .from_ground = 12.25f,
                  .to_ground = 20,
                  .from_static = 60,
                  .to_static = 60};
    // Walked against its flow: flow and loss negative, the gradient shown
    // without its sign.
    LinkValues l3{.from = "N3",
                  .to = "N4",
                  .kind = "VP",
                  .pipe = 3,
                  .diameter = 0.1f,
                  .length = 80,
                  .c_value = 110,
                  .flow = -0.002,
                  .head_loss = -0.375,
                  .velocity = 0.255f,
                  .gradient = -0.0125f,
                  .to_cum_loss = 1.25f,
                  .from_grade = 48.25f,
                  .to_grade = 48.75f,
                  .from_ground = 20,
                  .to_ground = 18.5f,
                  .from_static = 60,
                  .to_static = 60};
    test::set_loops(m, {{1, 1, {l1, l2, l3}}});
    open();
    print_calculation_sheet(ctx);

    // A node line shows the grade, the ground, static − ground and grade − ground. At N2 these
    // give 60 − 12.25 = 47.75 and 49.75 − 12.25 = 37.5. Only the first link prints its start node.
    const std::vector<std::string> rows = {
        sp(6) + "管網 = NO1",
        // start of link 1: grade 50, ground 10, static head 50, effective head 40
        sp(92) + "50.000" + sp(5) + "10.000" + sp(4) + "50.000" + sp(4) + "40.000",
        sp(6) + "N1   N2     VP      200   150   110    12.500   0.398    1.230    0.185    0.185",
        sp(92) + "49.750" + sp(5) + "12.250" + sp(4) + "47.750" + sp(4) + "37.500",
        sp(6) + "N2   N3     DCIP    150  1200   130     6.250   0.354    1.250    1.500    1.685",
        sp(92) + "48.250" + sp(5) + "20.000" + sp(4) + "40.000" + sp(4) + "28.250",
        sp(6) + "N3   N4     VP      100    80   110    -2.000   0.255   12.500   -0.375    1.250",
        sp(92) + "48.750" + sp(5) + "18.500" + sp(4) + "41.500" + sp(4) + "30.250",
    };
    EXPECT_EQ(lines(), test::joined({sheet_header(1), rows}));
    EXPECT_EQ(m.page_row_count, 0);
    EXPECT_EQ(m.sheet_page_number, 0);
}

TEST_F(CalculationSheet, LoopEndingAsFifteenthUnitEndsThePage) {
    // Loop 1: label and 5 links (units 1–6); loop 2: label and 8 links
    // (units 7–15), its last link the 15th unit; an empty loop prints
    // nothing; loop 3 starts page 2.
    test::set_loops(m, {plain_loop(1, "A", 5), plain_loop(2, "B", 8), plain_loop(9, "X", 0), plain_loop(3, "C", 1)});
    open(0);
    print_calculation_sheet(ctx);
    auto printed = pages();

    ASSERT_EQ(printed.size(), 3u);  // two pages, then the closing break
    EXPECT_EQ(printed[2], std::vector<std::string>{});
    // The 43 lines are 13 head lines, then loop 1 (label, start node, 5 × 2 = 12 lines), then loop
    // 2 (label, start node, 8 × 2 = 18 lines). Start node lines take up no unit.
    ASSERT_EQ(printed[0].size(), 13u + 12u + 18u);
    EXPECT_EQ(printed[0][5], sheet_header(1)[5]);
    EXPECT_EQ(printed[0][13], sp(6) + "管網 = NO1");
    EXPECT_EQ(printed[0][25], sp(6) + "管網 = NO2");
    // The first link of loop 2 prints its own start node, right after loop 1's last end node.
    EXPECT_EQ(printed[0][26], zero_ground_node_line("1.000"));
    EXPECT_EQ(printed[0].back(), zero_ground_node_line("8.500"));

    const std::vector<std::string> page2_rows = {
        sp(6) + "管網 = NO3",
        zero_ground_node_line("1.000"),
        // names, an empty kind, then every number zero
        sp(6) + "C1   C2" + sp(15) + "0" + sp(5) + "0" + sp(5) + "0" + sp(5) + "0.000" + sp(3) + "0.000" + sp(4) +
            "0.000" + sp(4) + "0.000" + sp(4) + "0.000",
        zero_ground_node_line("1.500"),
    };
    EXPECT_EQ(printed[1], test::joined({sheet_header(2), page2_rows}));
}

TEST_F(CalculationSheet, LinkOpeningAPageRepeatsItsStartNode) {
    // Label and links 1–15 fill page 1; link 16 opens page 2.
    test::set_loops(m, {plain_loop(4, "D", 17)});
    open();
    print_calculation_sheet(ctx);
    auto written = lines();

    // Page 1 has 13 head lines plus the label, the start node and 15 × 2 link lines, making 45.
    // Page 2 has a 13-line head and 5 lines for links 16 and 17. lines() gives both pages in one
    // list with no break marker.
    ASSERT_EQ(written.size(), 13u + 32u + 13u + 5u);
    EXPECT_EQ(written[44], zero_ground_node_line("15.500"));
    std::vector<std::string> page2(written.begin() + 45, written.begin() + 58);
    EXPECT_EQ(page2, sheet_header(2));
    // Page 2 opens with link 16's start node at 16.000, even though page 1 ended with link 15's
    // end node. The loop label is not printed again.
    EXPECT_EQ(written[58], zero_ground_node_line("16.000"));
    EXPECT_EQ(written[59].substr(0, 16), sp(6) + "D16  D17  ");
    EXPECT_EQ(written[60], zero_ground_node_line("16.500"));
    EXPECT_EQ(written[62], zero_ground_node_line("17.500"));
}

TEST_F(CalculationSheet, DeviceLinksAndTheClosingLinkOfALoop) {
    // A device link sets device_flag, device_label and device_head and leaves the pipe fields
    // empty. Its link line shows the label and the head in metres in place of pipe data.
    LinkValues pump{.from = "P",
                    .to = "Q",
                    .from_grade = 80,
                    .to_grade = 105.5f,
                    .from_ground = 3,
                    .to_ground = 4,
                    .from_static = 90,
                    .to_static = 90,
                    .device_flag = 1,
                    .device_label = "  ブ-スタ-ポンプ = ",
                    .device_head = 25.5f};
    LinkValues valve{.from = "Q",
                     .to = "R",
                     .from_grade = 105.5f,
                     .to_grade = 75,
                     .from_ground = 4,
                     .to_ground = 6,
                     .from_static = 90,
                     .to_static = 75,
                     .device_flag = 1,
                     .device_label = "  減圧弁 = ",
                     .device_head = -12.5f};
    // Back to P: its end shows the grade at the start of the loop, not its
    // own end grade.
    LinkValues back{.from = "R",
                    .to = "P",
                    .kind = "VP",
                    .from_grade = 75,
                    .to_grade = 70,
                    .from_ground = 6,
                    .to_ground = 5,
                    .from_static = 75,
                    .to_static = 90};
    test::set_loops(m, {{2, 0, {pump, valve, back}}});
    open();
    print_calculation_sheet(ctx);

    // "105.500" is seven characters, so its line starts one cell earlier to end in cell 98. The
    // last node line shows P's start grade of 80 with the closing link's own ground 5 and static
    // 90, giving 85 and 75.
    const std::vector<std::string> rows = {
        sp(6) + "管網 = NO2",
        sp(92) + "80.000" + sp(6) + "3.000" + sp(4) + "87.000" + sp(4) + "77.000",
        sp(6) + "P    Q" + sp(12) + "ブ-スタ-ポンプ = 25.5 m ",
        sp(91) + "105.500" + sp(6) + "4.000" + sp(4) + "86.000" + sp(3) + "101.500",
        sp(6) + "Q    R" + sp(12) + "減圧弁 = -12.5 m ",
        sp(92) + "75.000" + sp(6) + "6.000" + sp(4) + "69.000" + sp(4) + "69.000",
        sp(6) + "R    P      VP" + sp(8) + "0" + sp(5) + "0" + sp(5) + "0" + sp(5) + "0.000" + sp(3) + "0.000" + sp(4) +
            "0.000" + sp(4) + "0.000" + sp(4) + "0.000",
        sp(92) + "80.000" + sp(6) + "5.000" + sp(4) + "85.000" + sp(4) + "75.000",
    };
    EXPECT_EQ(lines(), test::joined({sheet_header(1), rows}));
}

TEST_F(CalculationSheet, TitleReachingThePageColumnPushesThePageNumberDown) {
    // 88 cells of title literal and 20 full-width characters: cells 1–128.
    std::string title;
    // Each 長 takes two cells, so the 20 characters fill 40 cells and leave no room on the title
    // line for the page number.
    for (int i = 0; i < 20; ++i) title += "長";
    m.project_title = title;
    test::set_loops(m, {plain_loop(1, "A", 1)});
    open();
    print_calculation_sheet(ctx);
    auto written = lines();
    ASSERT_GE(written.size(), 8u);
    EXPECT_EQ(written[5], sp(39) + "********* 水　理　計　算　書 ********** 事業名 : " + title);
    // The page number moves to a line of its own, with "P" still in cell 128, so this head is one
    // line longer.
    EXPECT_EQ(written[6], sp(127) + "P1");
    EXPECT_EQ(written[7], sp(90) + "普通期");
}

}  // namespace
}  // namespace kanromo
