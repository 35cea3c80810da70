/*
 * Runs whole calculations on edited data files and checks how node data is read: the echo of the
 * area and given-flow tables in the log, where page breaks and prompts fall, and the values left
 * in the network model. Each test runs a Calculation with PromptMarks marking each continue
 * prompt, requires the run to stop at the summary, and compares the log from a table header on
 * with lines_from, which takes as many lines as the expected vector holds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/network_data.h"
#include "tests/support/numbered_name.h"

namespace kanromo {
namespace {

using test::Calculation;
using namespace test::network_input;
using test::sp;

// Every area-table echo starts with this header, so the tests use it as the anchor to find the
// echo in the log.
const std::string kAreaHeader = "   節点        面積    ＧＨ    日数     土壌";

// Area line of chain node Nk: area 1000 (N1: 0), ground height 10, day 0, soil 1.
std::string chain_area_line(int k) {
    // Five spaces, then the name padded so that name and padding fill five characters, then the
    // four fixed-width fields.
    std::string name = test::numbered("N", k);
    return sp(5) + name + sp(5 - static_cast<int>(name.size())) + (k == 1 ? "       0" : "    1000") + "   10.00" +
           "       0" + "       1";
}

TEST(NodeData, SoilRuleBeforeTheEchoDaysRuleAfterIt) {
    test::DataFileText d = network_with(1);
    // Records are node, area, ground height, day and soil; node 2 has an area with soil 0, node 3
    // a negative day, and the values carry more decimals than the echo shows.
    d.set("面積", "1,0,100.5,0,0\n2,12000,98.456,3,0\n3,500.4,-1.5,-2,2");
    Calculation run(d.text());
    PromptMarks marks(run);
    run.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    // The area is echoed as a whole number (500.4 as 500) and the ground height with two decimals
    // (98.456 as 98.46).
    std::vector<std::string> expected = {
        kAreaHeader,
        "     1    "
        "       0"
        "  100.50"
        "       0"
        "       0",  // no area: soil stays 0
        "     2    "
        "   12000"
        "   98.46"
        "       3"
        "       1",  // soil 0 with an area is soil 1
        "     3    "
        "     500"
        "   -1.50"
        "      -2"
        "       2",
        "",
        kPromptMark,
        "",
        kSummaryHeader,
    };
    EXPECT_EQ(lines_from(run, kAreaHeader, expected.size()), expected);
    const NetworkModel& m = run.ctx->model;
    // The stored days show the rule applied after the echo: 0 and -2 stay as read while 3 becomes
    // 4.
    EXPECT_EQ(m.node_days[1], 0.0f);
    EXPECT_EQ(m.node_days[2], 4.0f);  // day 3 is case column 4
    EXPECT_EQ(m.node_days[3], -2.0f);
    EXPECT_EQ(m.node_soil[1], 0.0f);
    EXPECT_EQ(m.node_soil[2], 1.0f);
    // The model keeps the area and ground height as read, not as rounded for the echo.
    EXPECT_EQ(m.node_area[3], 500.4f);
    EXPECT_EQ(m.node_ground_height[2], 98.456f);
    EXPECT_EQ(m.data_node_name[3], "3");
}

TEST(NodeData, BothTablesShareOnePageCounter) {
    // Ten nodes: the given-flow lines go on with the page of the area lines,
    // so they get no header of their own.
    std::string flows;
    // Node Gk gets ground height 5.25 and the flow k × 0.5, so G3 has 1.5.
    for (int k = 1; k <= 10; ++k) flows += test::numbered("G", k) + ",5.25," + std::to_string(k * 0.5) + "\n";
    test::DataFileText d = chain_network(10, 1, 2);
    d.insert_after("面積", "流量", flows);
    Calculation run(d.text());
    PromptMarks marks(run);
    run.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    // Header, one line per chain node and one empty line close the area table; the flow lines
    // follow on the same page, 22 lines in all.
    std::vector<std::string> expected = {kAreaHeader};
    for (int k = 1; k <= 10; ++k) expected.push_back(chain_area_line(k));
    expected.push_back("");
    const char* flow_fields[] = {"   0.50", "   1.00", "   1.50", "   2.00", "   2.50",
                                 "   3.00", "   3.50", "   4.00", "   4.50", "   5.00"};
    for (int k = 1; k <= 10; ++k) {
        std::string name = test::numbered("G", k);
        expected.push_back(sp(5) + name + sp(5 - static_cast<int>(name.size())) + "    5.25" + flow_fields[k - 1]);
    }
    for (const std::string& line : {std::string(), std::string(), kPromptMark}) expected.push_back(line);
    EXPECT_EQ(lines_from(run, kAreaHeader, expected.size()), expected);
    // The given-flow table overwrites the names and the ground heights.
    const NetworkModel& m = run.ctx->model;
    EXPECT_EQ(m.data_node_name[3], "G3");
    EXPECT_EQ(m.node_ground_height[3], 5.25f);
    EXPECT_EQ(m.node_given_flow(1, 3), 1.5f);
    // The area comes from the area table alone, so node 3 keeps 1000.
    EXPECT_EQ(m.node_area[3], 1000.0f);
    EXPECT_EQ(m.echo_line_count, 0);
}

TEST(NodeData, GivenFlowHeaderHasAColumnPerDay) {
    struct Case {
        int days;
        std::string titles;
        std::string records;
        std::vector<std::string> echo;
    };
    const Case cases[] = {
        {0,
         "テスト地区\n普通期",
         "1,10,0\n2,9,1.25\n3,8,0",
         {"    節点     ＧＨ  普通期",
          "     1    "
          "   10.00"
          "   0.00",
          "     2    "
          "    9.00"
          "   1.25",
          "     3    "
          "    8.00"
          "   0.00"}},
        {2,
         "テスト地区\n普通期\n1日目\n2日目",
         "1,10,0,0,0\n2,9,1.25,12.5,125\n3,8,0,0,0",
         {"    節点     ＧＨ  普通期    1日    2日",
          "     1    "
          "   10.00"
          "   0.00"
          "   0.00"
          "   0.00",
          "     2    "
          "    9.00"
          "   1.25"
          "  12.50"
          " 125.00",
          "     3    "
          "    8.00"
          "   0.00"
          "   0.00"
          "   0.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        // Flow option 1: neither the soils nor the area table are in the file.
        test::DataFileText d = network_with(1, 1);
        d.remove("土壌名").remove("代かき減水深").remove("管理減水深").remove("普通期減水深").remove("面積");
        // The fourth field of the water-level record is the day count, which sets how many day
        // columns the records and their echo carry.
        d.set("水位レコード", "0.001,100,90," + std::to_string(c.days) + ",0,0")
            .set("表題", c.titles)
            .insert_after("管網", "流量", c.records);
        Calculation run(d.text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        std::vector<std::string> expected = c.echo;
        for (const std::string& line : {std::string(), std::string(), kPromptMark}) expected.push_back(line);
        // With no area table there is no area header, so the echo is found from this case's own
        // given-flow header.
        EXPECT_EQ(lines_from(run, c.echo[0], expected.size()), expected);
        // The first index picks the column: days + 1 is the last one, 125 on day 2, or the
        // ordinary-period 1.25 when there are no days.
        EXPECT_EQ(run.ctx->model.node_given_flow(c.days + 1, 2), c.days ? 125.0f : 1.25f);
    }
}

TEST(NodeData, PagesOf32LinesWithTheCheckAtOne) {
    Calculation run(chain_network(33, 1).text());
    PromptMarks marks(run);
    run.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    std::vector<std::string> expected = {kAreaHeader};
    // Thirty-two node lines fill the page; two empty lines and a prompt end it, and node 33 opens
    // the next page under a repeated header.
    for (int k = 1; k <= 32; ++k) expected.push_back(chain_area_line(k));
    for (const std::string& line :
         {std::string(), std::string(), kPromptMark, kAreaHeader, chain_area_line(33), std::string(), kPromptMark})
        expected.push_back(line);
    EXPECT_EQ(lines_from(run, kAreaHeader, expected.size()), expected);
}

TEST(NodeData, NothingEchoedWithTheCheckOffButTheClosingEmptyLine) {
    // 40 nodes count past a page, but without the check there is no break
    // and no prompt; the counter is reset at the end.
    Calculation run(chain_network(40, 0).text());
    PromptMarks marks(run);
    run.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    const auto& lines = run.log.lines;
    auto summary = std::find(lines.begin(), lines.end(), kSummaryHeader);
    // At least three lines must precede the summary header for the slice below to stay inside the
    // log.
    ASSERT_GE(summary - lines.begin(), 3);
    // The prompt closing the design criteria, the empty line of the area
    // table, the first line of the summary.
    EXPECT_EQ(std::vector<std::string>(summary - 3, summary + 1),
              (std::vector<std::string>{kPromptMark, "", "", kSummaryHeader}));
    EXPECT_EQ(run.ctx->model.echo_line_count, 0);
    EXPECT_EQ(run.ctx->model.node_days[40], 0.0f);
}

}  // namespace
}  // namespace kanromo
