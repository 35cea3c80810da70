/*
 * Checks the water-by-days table report from two sides. set_entry and fill_entries write rows
 * straight into the model's day tables, counted from 1. print_water_by_days_pages then lays them
 * out on pages of 11 header lines and 34 rows, and the 40- and 68-entry tests show each row
 * pairing entry r on the left with entry r + 34 on the right. WaterByDaysHalves pins the cell
 * layout of single left and right blocks. WaterByDaysEntries sets up soils and nodes, lets
 * build_water_by_days_entries pick each node's depth and supply for the current case, and has
 * print_water_by_days_table build, print and release the tables in one call.
 */
#include <gtest/gtest.h>

#include "core/reports/report_stages.h"
#include "core/reports/water_by_days.h"
#include "tests/support/case_names.h"
#include "tests/support/numbered_name.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::slice;
using test::sp;

// One table row as the tests give it; the total is not held here but is derived as supply plus
// miscellaneous water when the row is written.
struct DayEntry {
    std::string node, soil;
    float depth, area;
    double supply, misc;
};

// Writes row e of the day tables, which must already have been created with room for it; the total
// is stored as supply + misc, so entry 1 of fill_entries gets 0.5 + 0.25 = 0.75, printed as 0.750.
void set_entry(NetworkModel& m, int e, const DayEntry& d) {
    m.day_table_node[e] = d.node;
    m.day_table_soil[e] = d.soil;
    m.day_table_depth[e] = d.depth;
    m.day_table_area[e] = d.area;
    m.day_table_supply[e] = d.supply;
    m.day_table_misc[e] = d.misc;
    m.day_table_total[e] = d.supply + d.misc;
}

// Entry e: node "W<e>", soil "S1", requirement 20 mm, area 100·e m2,
// supply e/2 L/s; miscellaneous 0.25 for entry 1 and 1.5 for entry 35.
void fill_entries(NetworkModel& m, int count) {
    // The tables are created first so set_entry has rows to write into; day_table_count is then
    // set to the same count.
    create_day_tables(m, count);
    m.day_table_count = count;
    for (int e = 1; e <= count; ++e) {
        // Miscellaneous water goes only on entries 1 and 35, which share the first printed row, so
        // both halves show a filled miscellaneous column there; entry 35 totals 17.5 + 1.5 =
        // 19.000.
        double misc = e == 1 ? 0.25 : e == 35 ? 1.5 : 0;
        set_entry(m, e, {test::numbered("W", e), "S1", 20, 100.0f * static_cast<float>(e), 0.5 * e, misc});
    }
}

// Rule line above and below the column headings: 7 spaces, then 124 asterisks.
const std::string kRule = sp(7) + std::string(124, '*');

// 11 lines: the title literal is 93 cells.
const std::vector<std::string> kHeader =
    test::page_top(sp(36) + "********* 日 数 別 給 水 量 一 覧 表 ********** 事業名 : 試験地区", sp(95) + "普通期",
                   {
                       kRule,
                       "        節点     面積    土壌    水深   給水量   雑給水    合計            節点     面積    "
                       "土壌    水深   給水量"
                       "   雑給水    合計",
                       "                  m2              mm    L/sec    L/sec    L/sec                      m2        "
                       "      mm    L/sec"
                       "    L/sec    L/sec",
                       kRule,
                   });

constexpr size_t kPageLines = 45;  // 11 header lines and 34 rows

// Fills count entries, opens the report, prints the pages and returns the captured lines, in that
// order.
struct WaterByDaysTable : test::ReportPages {
    std::vector<std::string> print(int count) {
        fill_entries(m, count);
        open();
        print_water_by_days_pages(ctx);
        return lines();
    }
};

// Even with no entries a whole page comes out, the header followed by 34 empty rows, and
// page_line_count is 0 afterwards.
TEST_F(WaterByDaysTable, NoEntriesGiveOnePageOfEmptyRows) {
    auto out = print(0);
    ASSERT_EQ(out.size(), kPageLines);
    EXPECT_EQ(slice(out, 0, 11), kHeader);
    EXPECT_EQ(slice(out, 11, 34), std::vector<std::string>(34, ""));
    EXPECT_EQ(m.page_line_count, 0);
}

// With 40 entries, rows 1 to 6 pair entries 1–6 with entries 35–40, and rows 7 to 34 hold a left
// half only.
TEST_F(WaterByDaysTable, FortyEntriesShareTheFirstSixRows) {
    auto out = print(40);
    ASSERT_EQ(out.size(), kPageLines);
    EXPECT_EQ(slice(out, 0, 11), kHeader);
    // Left half: area ends in cell 22, soil from 27, requirement ends in 36,
    // supply in 45, miscellaneous in 54, total in 63; the right half the
    // same 67 cells further.
    EXPECT_EQ(out[11], sp(9) + "W1" + sp(8) + "100" + sp(4) + "S1" + sp(6) + "20" + sp(4) + "0.500" + sp(4) + "0.250" +
                           sp(4) + "0.750" + sp(13) + "W35" + sp(5) + "3,500" + sp(4) + "S1" + sp(6) + "20" + sp(3) +
                           "17.500" + sp(4) + "1.500" + sp(3) + "19.000");
    // A zero miscellaneous value is left blank: the 13 spaces are the 4-cell gap, the 5-cell empty
    // field and the next 4-cell gap; areas from 1,000 up get a thousands separator.
    EXPECT_EQ(out[16], sp(9) + "W6" + sp(8) + "600" + sp(4) + "S1" + sp(6) + "20" + sp(4) + "3.000" + sp(13) + "3.000" +
                           sp(13) + "W40" + sp(5) + "4,000" + sp(4) + "S1" + sp(6) + "20" + sp(3) + "20.000" + sp(12) +
                           "20.000");
    // Without a right entry the row ends at the left total, with no trailing spaces.
    EXPECT_EQ(out[17], sp(9) + "W7" + sp(8) + "700" + sp(4) + "S1" + sp(6) + "20" + sp(4) + "3.500" + sp(13) + "3.500");
    EXPECT_EQ(out[44],
              sp(9) + "W34" + sp(5) + "3,400" + sp(4) + "S1" + sp(6) + "20" + sp(3) + "17.000" + sp(12) + "17.000");
}

// 68 entries fill exactly both halves of 34 rows, so the first page is full and a second page of
// header and 34 empty rows still follows.
TEST_F(WaterByDaysTable, SixtyEightEntriesFillOnePageAndLeaveAnEmptyOne) {
    auto out = print(68);
    ASSERT_EQ(out.size(), 2 * kPageLines);
    EXPECT_EQ(out[44], sp(9) + "W34" + sp(5) + "3,400" + sp(4) + "S1" + sp(6) + "20" + sp(3) + "17.000" + sp(12) +
                           "17.000" + sp(13) + "W68" + sp(5) + "6,800" + sp(4) + "S1" + sp(6) + "20" + sp(3) +
                           "34.000" + sp(12) + "34.000");
    EXPECT_EQ(slice(out, kPageLines, 11), kHeader);
    EXPECT_EQ(slice(out, kPageLines + 11, 34), std::vector<std::string>(34, ""));
}

// One entry in the left half (row 1 of a table of one entry) or in the
// right half (entry 35, after the 63 cells of entry 1).
struct HalfCase {
    const char* name;
    bool right;
    DayEntry entry;
    std::string expected;
};

// Names the parameter in gtest messages by case, half and node.
void PrintTo(const HalfCase& c, std::ostream* os) {
    *os << c.name << " (" << (c.right ? "right" : "left") << " half, node " << c.entry.node << ")";
}

struct WaterByDaysHalves : test::ReportPages, ::testing::WithParamInterface<HalfCase> {};

// The right-half cases fill 35 entries, so the tested entry overwrites the last one and lands
// beside entry 1 on the first row; substr(63) then drops entry 1's 63 cells.
TEST_P(WaterByDaysHalves, SupplyBlockBySupplies) {
    const HalfCase& c = GetParam();
    int count = c.right ? 35 : 1;
    fill_entries(m, count);
    set_entry(m, count, c.entry);
    open();
    print_water_by_days_pages(ctx);
    auto out = lines();
    // Guards the indexing below: the first row comes only after the 11 header lines.
    ASSERT_GT(out.size(), 11u);
    EXPECT_EQ(c.right ? out[11].substr(63) : out[11], c.expected);
}

// A zero area, depth or supply leaves its field empty but keeps the later columns in place. A
// negative area or supply drops the whole block, so miscellaneous water and total follow the node
// name directly; with supply −1 and misc 0.5 the total printed is −0.500.
INSTANTIATE_TEST_SUITE_P(
    Entries, WaterByDaysHalves,
    ::testing::Values(
        HalfCase{
            "LeftMiscellaneousOnly", false, {"L", "", 0, 0, 0, 2}, sp(9) + "L" + sp(39) + "2.000" + sp(4) + "2.000"},
        HalfCase{"LeftNegativeAreaHasNoBlock",
                 false,
                 {"L", "S1", 10, -5, 0, 1},
                 sp(9) + "L" + sp(8) + "1.000" + sp(4) + "1.000"},
        HalfCase{"RightSupply",
                 true,
                 {"R", "S2", 15, 250, 2.5, 0},
                 sp(13) + "R" + sp(9) + "250" + sp(4) + "S2" + sp(6) + "15" + sp(4) + "2.500" + sp(13) + "2.500"},
        HalfCase{"RightMiscellaneousOnly",
                 true,
                 {"R", "", 0, 0, 0, 1.25},
                 sp(13) + "R" + sp(39) + "1.250" + sp(4) + "1.250"},
        // No supply and no miscellaneous water: the block keeps the
        // columns in place.
        HalfCase{"RightBothZero",
                 true,
                 {"R", "S3", 0, 500, 0, 0},
                 sp(13) + "R" + sp(9) + "500" + sp(4) + "S3" + sp(7) + "0" + sp(4) + "0.000" + sp(13) + "0.000"},
        HalfCase{"RightNegativeSupplyHasNoBlock",
                 true,
                 {"R", "S1", 10, 100, -1, 0.5},
                 sp(13) + "R" + sp(8) + "0.500" + sp(3) + "-0.500"},
        // The soil name is padded by characters: a full-width name takes
        // two more cells.
        HalfCase{"RightFullWidthSoil",
                 true,
                 {"R", "埴土", 25, 1200, 6, 0},
                 sp(13) + "R" + sp(7) + "1,200" + sp(4) + "埴土" + sp(6) + "25" + sp(4) + "6.000" + sp(13) + "6.000"}),
    test::CaseName());

// Nodes A–E on soils S1 (normal 10, puddling 100, management 20 mm/day) and
// S2 (5, 50, 15): A area 1000 on S1, puddling day 2; B nothing; C only
// miscellaneous water; D area 2000 on S2, puddling day 3; E on an unknown
// soil.
struct WaterByDaysEntries : test::ReportPages {
    // Soils and nodes are stored from index 1, so names[0] is unused; node B (2) is never set and
    // stays zero, and node E's soil 7 lies beyond soil_count 2.
    WaterByDaysEntries() {
        m.soil_count = 2;
        m.soil_name.create(2);
        m.soil_ordinary_depth.create(2);
        m.soil_puddling_depth.create(2);
        m.soil_management_depth.create(2);
        m.soil_name[1] = "S1";
        m.soil_ordinary_depth[1] = 10;
        m.soil_puddling_depth[1] = 100;
        m.soil_management_depth[1] = 20;
        m.soil_name[2] = "S2";
        m.soil_ordinary_depth[2] = 5;
        m.soil_puddling_depth[2] = 50;
        m.soil_management_depth[2] = 15;
        m.node_count = 5;
        // Area, soil number and puddling day are float tables, and the four demands are double.
        for (Table1<float>* t : {&m.node_area, &m.node_soil, &m.node_days}) t->create(5);
        for (Table1<double>* t : {&m.demand_normal, &m.demand_puddling, &m.demand_management, &m.demand_misc})
            t->create(5);
        m.data_node_name.create(5);
        const char* names[] = {"", "A", "B", "C", "D", "E"};
        for (int i = 1; i <= 5; ++i) m.data_node_name[i] = names[i];
        // Supplies come out as demand × 1000: A's 0.001 gives 1 and D's misc 0.00025 gives 0.25.
        // The area does not enter, as D's 0.002 on 2000 m2 giving 2 shows.
        node(1, 1000, 1, 2, 0.001, 0.01, 0.002, 0);
        node(3, 0, 0, 0, 0, 0, 0, 0.0005);
        node(4, 2000, 2, 3, 0.002, 0.02, 0.003, 0.00025);
        node(5, 500, 7, 0, 0.004, 0.04, 0.005, 0);
    }
    void node(int i, float area, float soil, float days, double normal, double puddling, double management,
              double misc) {
        m.node_area[i] = area;
        m.node_soil[i] = soil;
        m.node_days[i] = days;
        m.demand_normal[i] = normal;
        m.demand_puddling[i] = puddling;
        m.demand_management[i] = management;
        m.demand_misc[i] = misc;
    }
};

struct EntriesCase {
    int current_case;
    int management_flag;
    std::vector<DayEntry> expected;
};

TEST_F(WaterByDaysEntries, NodesAndPeriodsByCase) {
    const DayEntry c{"C", "", 0, 0, 0, 0.5};
    const DayEntry e{"E", "", 0, 0, 0, 0};
    // In case 1, A and D get their soils' ordinary depth and normal demand. In case 2, A (puddling
    // day 2) gets puddling depth 100 and supply 10. In case 3, A gets management depth 20, while D
    // reaches its day 3 and gets puddling depth 50. B is left out, C keeps only its 0.5 of misc
    // water, and E on the unknown soil is listed with an empty soil and zeros.
    const EntriesCase cases[] = {
        {1, 1, {{"A", "S1", 10, 1000, 1, 0}, c, {"D", "S2", 5, 2000, 2, 0.25}, e}},
        // D's puddling day is still to come: left out with management water.
        {2, 1, {{"A", "S1", 100, 1000, 10, 0}, c, e}},
        {2, 0, {{"A", "S1", 100, 1000, 10, 0}, c, {"D", "S2", 15, 2000, 3, 0.25}, e}},
        {3, 1, {{"A", "S1", 20, 1000, 2, 0}, c, {"D", "S2", 50, 2000, 20, 0.25}, e}},
    };
    for (const EntriesCase& t : cases) {
        SCOPED_TRACE("case " + std::to_string(t.current_case) + ", management water " +
                     std::to_string(t.management_flag));
        m.current_case = t.current_case;
        m.management_water_flag = t.management_flag;
        // The tables are created again for each case, sized for the 5 nodes, before the entries
        // are built.
        create_day_tables(m, 5);
        build_water_by_days_entries(ctx);
        ASSERT_EQ(m.day_table_count, static_cast<int>(t.expected.size()));
        for (int k = 1; k <= m.day_table_count; ++k) {
            const DayEntry& x = t.expected[static_cast<size_t>(k - 1)];
            SCOPED_TRACE("entry " + x.node);
            EXPECT_EQ(m.day_table_node[k], x.node);
            EXPECT_EQ(m.day_table_soil[k], x.soil);
            EXPECT_EQ(m.day_table_depth[k], x.depth);
            EXPECT_EQ(m.day_table_area[k], x.area);
            EXPECT_DOUBLE_EQ(m.day_table_supply[k], x.supply);
            EXPECT_DOUBLE_EQ(m.day_table_misc[k], x.misc);
            EXPECT_DOUBLE_EQ(m.day_table_total[k], x.supply + x.misc);
        }
    }
}

// current_case is never set here, yet the printed rows match the case-1 entries above; after
// printing, the count is back to 0 and the day tables no longer exist.
TEST_F(WaterByDaysEntries, WholeTableIsBuiltPrintedAndReleased) {
    open();
    print_water_by_days_table(ctx);
    auto out = lines();
    ASSERT_EQ(out.size(), kPageLines);
    EXPECT_EQ(out[11],
              sp(9) + "A" + sp(7) + "1,000" + sp(4) + "S1" + sp(6) + "10" + sp(4) + "1.000" + sp(13) + "1.000");
    EXPECT_EQ(out[12], sp(9) + "C" + sp(39) + "0.500" + sp(4) + "0.500");
    EXPECT_EQ(out[13], sp(9) + "D" + sp(7) + "2,000" + sp(4) + "S2" + sp(7) + "5" + sp(4) + "2.000" + sp(4) + "0.250" +
                           sp(4) + "2.250");
    // E shows only its name and a total of 0.000.
    EXPECT_EQ(out[14], sp(9) + "E" + sp(48) + "0.000");
    // There are only four entries, so the fifth row is empty.
    EXPECT_EQ(out[15], "");
    EXPECT_EQ(m.day_table_count, 0);
    EXPECT_FALSE(m.day_table_node.exists());
    EXPECT_FALSE(m.day_table_total.exists());
}

}  // namespace
}  // namespace kanromo
