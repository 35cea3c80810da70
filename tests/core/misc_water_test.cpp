/*
 * Tests for the miscellaneous-water and pressure-point input: unit counts times litres per unit
 * become cubic metres per node, and the kinds, unit table, pressure points and network summary are
 * echoed. Most tests run a whole calculation and compare its log lines from a known first line,
 * with PromptMarks stopping the run at the summary. ClosingSections instead fills the model by
 * hand and calls read_misc_water_and_pressure_points alone, so the check flag, flow option and
 * point count can be varied without building a full data file.
 */
#include <gtest/gtest.h>

#include "core/model/run_context.h"
#include "core/network/misc_water.h"
#include "core/network/network_readers.h"
#include "tests/support/network_data.h"
#include "tests/support/numbered_name.h"

namespace kanromo {
namespace {

using test::Calculation;
using namespace test::network_input;
using test::sp;

// The last reader called on its own, with the data stream holding only what
// it may read.
struct ClosingSections {
    Calculation run{""};
    RunContext& ctx = *run.ctx;
    NetworkModel& m = ctx.model;

    // Sets the counts and tables that earlier readers would have filled: 2 nodes and 1 loop give
    // the "2 1" of kClosingSummary, and the misc tables are sized by kind count times 2 nodes.
    ClosingSections(const std::string& data, int check_flag, int flow_option, int misc_kinds, int points) {
        ctx.data.open(data);
        m.check_flag = check_flag;
        m.flow_option = flow_option;
        m.misc_kind_count = misc_kinds;
        m.pressure_point_count = points;
        m.node_count = 2;
        m.loop_count = 1;
        m.node_misc_water.create(2);
        m.misc_kind_name.create(misc_kinds);
        m.misc_kind_unit.create(misc_kinds);
        m.node_misc_units.create(misc_kinds, 2);
        m.node_misc_water_by_kind.create(misc_kinds, 2);
        m.data_node_name.create(500);
    }
};

// The network summary that closes the input echo, as ClosingSections logs
// it: 2 nodes, 1 loop, no diameters and no lengths.
const std::vector<std::string> kClosingSummary = {"", kSummaryHeader, "", "         2         1         0         0",
                                                  ""};

TEST(MiscWater, LitresPerDayBecomeCubicMetresRoundedHalfUpToHundredths) {
    struct Case {
        float units, unit_litres, m3;
    };
    // Worked cases: 3 × 250 = 750 litres = 0.75 m³; 2 × 1234 = 2468 litres = 2.468, which rounds
    // to 2.47; 1 × 14.99 = 0.01499, which gives 0.01; 1 × 4 = 0.004, which gives 0.
    const Case cases[] = {
        {3, 250, 0.75f},  {1, 4, 0.0f},       {1, 5, 0.01f},  // 0.005 rounds up
        {2, 1234, 2.47f}, {1, 14.99f, 0.01f}, {0, 1200, 0.0f},
    };
    NetworkModel m;
    m.node_count = 1;
    m.misc_kind_count = 1;
    m.misc_kind_unit.create(1);
    m.node_misc_units.create(1, 1);
    m.node_misc_water_by_kind.create(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " x " + std::to_string(c.unit_litres));
        // Recreated for each case so that no earlier case's total is still held, and the node
        // total can be compared with this one kind's value.
        m.node_misc_water.create(1);
        m.misc_kind_unit[1] = c.unit_litres;
        m.node_misc_units(1, 1) = c.units;
        compute_misc_water(m);
        EXPECT_EQ(m.node_misc_water_by_kind(1, 1), c.m3);
        EXPECT_EQ(m.node_misc_water[1], c.m3);
    }
}

TEST(MiscWater, EchoOfKindsUnitsPressurePointsAndSummary) {
    test::DataFileText d = network_with(1);
    // In the water-level record the fifth and sixth fields match the two kinds and the one
    // pressure point that follow. The unit rows give node, units of kind 1, units of kind 2.
    d.set("水位レコード", "0.001,100,90,0,2,1")
        .insert_after("面積", "雑給水の種類", "畜舎,250\n農家群,1234")
        .insert_after("雑給水の種類", "雑給水の単位数", "1,0,0\n2,3,1\n3,12,0")
        .insert_after("雑給水の単位数", "加減圧点", "3,-12.5");
    Calculation run(d.text());
    PromptMarks marks(run);
    run.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    // Node 2 has 3 units of 250 litres (0.75) and 1 unit of 1234 litres (1.234, which gives 1.23).
    // The pressure change -12.5 shows as -13 with no decimals.
    std::vector<std::string> expected = {
        // two spaces, the name right-aligned in 10 by two columns a
        // character, two spaces, the quantity grouped in thousands
        "        畜舎    0,250",
        "      農家群    1,234",
        " ",
        kPromptMark,
        "    節点      1    2",
        "",
        "     1        0    0",
        "     2        3    1",
        "     3       12    0",
        "",
        kPromptMark,
        "    節点  加減圧  ",
        "     3       -13",
        "",
        kSummaryHeader,
        "",
        "         3         1         2         2",
        "",
        kPromptMark,
    };
    EXPECT_EQ(lines_from(run, expected[0], expected.size()), expected);
    const NetworkModel& m = run.ctx->model;
    EXPECT_FLOAT_EQ(m.node_misc_water[2], 1.98f);  // 0.75 + 1.23
    EXPECT_EQ(m.node_misc_water_by_kind(1, 3), 3.0f);
    EXPECT_EQ(m.pressure_node_name[1], "3");
    EXPECT_EQ(m.pressure_change[1], -12.5f);
    EXPECT_EQ(m.page_line_count, 0);
}

TEST(MiscWater, UnitsTableEchoedInPagesOnlyWithTheCheckAtOne) {
    std::string units;
    // 33 nodes are one more than a 32-line page, so with the check at 1 the last row opens a
    // second page with its header repeated.
    for (int k = 1; k <= 33; ++k) units += test::numbered("N", k) + "," + std::to_string(k) + "\n";
    auto line = [](int k) {
        std::string name = test::numbered("N", k);
        std::string count = std::to_string(k);
        // Five spaces, the name left-aligned in 5, then the count right-aligned in 5.
        return sp(5) + name + sp(5 - static_cast<int>(name.size())) + sp(5 - static_cast<int>(count.size())) + count;
    };
    for (int check : {1, 2}) {
        SCOPED_TRACE(check);
        test::DataFileText d = chain_network(33, check);
        d.set("水位レコード", "0.001,100,90,0,1,0")
            .insert_after("面積", "雑給水の種類", "散水栓,20")
            .insert_after("雑給水の種類", "雑給水の単位数", units);
        Calculation run(d.text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        std::vector<std::string> expected = {"      散水栓    0,020", " ", kPromptMark};
        if (check == 1) {
            expected.push_back("    節点      1");
            expected.push_back("");
            for (int k = 1; k <= 32; ++k) expected.push_back(line(k));
            for (const std::string& l :
                 {std::string(), std::string(), kPromptMark, std::string("    節点      1"), std::string(), line(33)})
                expected.push_back(l);
        }
        // The closing empty line always; its prompt only with the check at 1.
        expected.push_back("");
        if (check == 1) expected.push_back(kPromptMark);
        expected.push_back("");
        expected.push_back(kSummaryHeader);
        EXPECT_EQ(lines_from(run, expected[0], expected.size()), expected);
        // Node 33 has 33 units × 20 litres = 660 litres = 0.66 m³.
        EXPECT_FLOAT_EQ(run.ctx->model.node_misc_water[33], 0.66f);
    }
}

TEST(MiscWater, SummaryIsLeftOutOnlyWithPressurePointsAndTheCheckOff) {
    struct Case {
        int check_flag, points;
        std::vector<std::string> log;
        size_t prompts;
    };
    // With the check off and no points, only the summary and one prompt appear. One point with the
    // check off logs nothing and prompts nothing. With the check at 2, the point is echoed before
    // the summary.
    const Case cases[] = {
        {0, 0, kClosingSummary, 1},
        {0, 1, {}, 0},
        {2, 1, {"    節点  加減圧  ", "     P1        5"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.check_flag) + "/" + std::to_string(c.points));
        // The section name, a comment line and one point record, with CRLF line ends. With no
        // points the stream is empty, so any read would end the run.
        ClosingSections call(c.points ? "加減圧点\r\n*\r\nP1,5\r\n" : "", c.check_flag, 0, 0, c.points);
        read_misc_water_and_pressure_points(call.ctx);
        std::vector<std::string> expected = c.log;
        if (c.check_flag != 0) expected.insert(expected.end(), kClosingSummary.begin(), kClosingSummary.end());
        EXPECT_EQ(call.run.log.lines, expected);
        EXPECT_EQ(call.run.prompter.shown.size(), c.prompts);
        // The pressure tables are sized by the point count, 0 when there are none.
        EXPECT_EQ(call.m.pressure_change.upper(), c.points);
    }
}

TEST(MiscWater, NotReadWithFlowOptionOne) {
    // The stream is empty: reading anything would end the run.
    ClosingSections call("", 1, 1, 2, 0);
    // With flow option 1 both node totals stay zero, yet the summary and its single prompt are
    // still logged.
    read_misc_water_and_pressure_points(call.ctx);
    EXPECT_EQ(call.m.node_misc_water[1], 0.0f);
    EXPECT_EQ(call.m.node_misc_water[2], 0.0f);
    EXPECT_EQ(call.run.log.lines, kClosingSummary);
    EXPECT_EQ(call.run.prompter.shown.size(), 1u);
}

}  // namespace
}  // namespace kanromo
