/*
 * Runs small route networks through the whole calculation with test::Calculation and checks how
 * their cases are handled. With design criteria, each case logs a summary page head and a pressure
 * table, in reverse case order. Per-case tables are freed at the end. With given diameters no
 * summary appears, and with no case the report stays empty.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/network_samples.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using test::DataFileText;

long long count_lines(const std::vector<std::string>& lines, const std::string& text) {
    // Counts only lines that are exactly equal to text, not lines that contain it.
    return std::count(lines.begin(), lines.end(), text);
}

// The case names of the pipe summary page heads, in the order logged.
std::vector<std::string> summary_cases(const std::vector<std::string>& lines) {
    std::vector<std::string> cases;
    // A summary head is this 21-character prefix, then the case name, then a 15-character tail,
    // which substr drops.
    const std::string head = "       --------------";
    for (const std::string& line : lines)
        if (line.rfind(head, 0) == 0) cases.push_back(line.substr(head.size(), line.size() - head.size() - 15));
    return cases;
}

// A route with a reducing valve, flows in three cases.
DataFileText three_cases(const std::string& diameter) {
    // Route S → B → A → C. Only C draws flow: 4, 6 and 5 in the three cases. A is listed under 加減圧
    // with -60.
    DataFileText d =
        test::route_network({"S", "B", "A", "C"}, {diameter, diameter, diameter}, {"0,0,0", "0,0,0", "0,0,0", "4,6,5"});
    d.set("水位レコード", "0.0001,120,100,2,0,1").set("加減圧", "A,-60");
    return d;
}

TEST(ComputeCases, DesignPassThenFinalPassFromTheLastCase) {
    // With diameter "1" and design criteria for three cases, the run logs summaries. With "150" in
    // the next test, none appear.
    DataFileText d = three_cases("1");
    test::add_design_criteria(d, 3);
    test::Calculation run(d.text());
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    EXPECT_EQ(summary_cases(run.log.lines), (std::vector<std::string>{"ケース3", "ケース2", "ケース1"}));
    EXPECT_EQ(count_lines(run.log.lines, " 節点                        一次圧    二次圧    増減圧    "), 3);
    long long print_prompts = std::count_if(run.prompter.shown.begin(), run.prompter.shown.end(),
                                            [](const test::Prompt& p) { return p.text == "印刷しますか"; });
    EXPECT_EQ(print_prompts, 3);
    const NetworkModel& m = run.ctx->model;
    EXPECT_EQ(m.diameters_fixed, 1);
    EXPECT_EQ(m.current_case, 0);
    // Per-case tables are gone after the last case.
    EXPECT_FALSE(m.loop_link_flow.exists());
    EXPECT_FALSE(m.node_outflow.exists());
    EXPECT_FALSE(m.loop_link_device_label.exists());
    EXPECT_EQ(m.correction_count, 0.0f);
}

TEST(ComputeCases, GivenDiametersRunOnePassWithoutSummaries) {
    test::Calculation run(three_cases("150").text());
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    EXPECT_EQ(summary_cases(run.log.lines), std::vector<std::string>{});
    EXPECT_EQ(count_lines(run.log.lines, " 節点                        一次圧    二次圧    増減圧    "), 0);
    // The given 150 mm is stored as 0.15 m.
    EXPECT_EQ(run.ctx->model.loop_link_diameter(1, 1), 0.15f);
}

TEST(ComputeCases, NoCaseComputesNothing) {
    DataFileText d = test::route_network({"1", "2"}, {"100"}, {"", ""});
    d.set("水位レコード", "0.0001,120,100,-1,0,0").set("表題", "T").set("指定流量", "1,10\n2,10");
    test::Calculation run(d.text());
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    EXPECT_EQ(run.ctx->model.case_count, 0);
    EXPECT_EQ(run.report_lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kanromo
