/*
 * Drives run_case_reports over a one-pipe network A → B to check which report pages each case
 * writes, in what order, and which prompts and log lines come with them. prepare_case must run
 * before each call, since it fills the per-case pipe summary, loop and node tables the reports
 * read, and the reports release the summary tables again. report_titles recovers the page sequence
 * from the written lines by heading text, pairing each heading with the case name on the line
 * below. With design_flag set, the pass without fixed diameters asks about printing per case. A
 * final pass with fixed diameters picks pages by print_mode, the supply report flag and the flow
 * option.
 */
#include <gtest/gtest.h>

#include "core/calculation.h"
#include "core/model/report_channel.h"
#include "tests/support/case_names.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::LinkValues;

// A network of one pipe A → B, with the per-case tables a case leaves for
// its reports.
struct ReportSequence : test::ReportPages {
    void prepare_case(int case_number) {
        m.current_case = case_number;
        m.pipe_count = 1;
        m.pipe_summary_from.create(500);
        m.pipe_summary_to.create(500);
        m.pipe_summary_diameter.create(500);
        m.pipe_summary_kind.create(500);
        m.pipe_summary_head.create(500);
        m.pipe_summary_from[1] = "A";
        m.pipe_summary_to[1] = "B";
        m.pipe_summary_diameter[1] = 100;
        LinkValues link{.from = "A",
                        .to = "B",
                        .kind = "VP",
                        .pipe = 1,
                        .diameter = 0.1f,
                        .length = 100,
                        .c_value = 110,
                        .flow = 0.001,
                        .from_grade = 50,
                        .to_grade = 49,
                        .from_ground = 10,
                        .to_ground = 11,
                        .from_static = 60,
                        .to_static = 60};
        // One loop holding the single link, which the reports walk for velocities and grades.
        test::set_loops(m, {{1, 1, {link}}});
        // The loops are made anew for each case here (a run reads them once):
        // the first links found for the old ones go with them.
        ctx.first_links.reset();
        m.node_count = 2;
        m.data_node_name.create(2);
        m.data_node_name[1] = "A";
        m.data_node_name[2] = "B";
        for (Table1<float>* t : {&m.node_ground_height, &m.node_area, &m.node_soil, &m.node_days}) t->create(2);
        for (Table1<double>* t : {&m.demand_normal, &m.demand_puddling, &m.demand_management, &m.demand_misc})
            t->create(2);
        // Only B is given a demand, in the miscellaneous table.
        m.demand_misc[2] = 0.001;
    }

    // Each report page as "<report> <case>", in the order written.
    std::vector<std::string> report_titles() {
        std::vector<std::string> out = lines();
        std::vector<std::string> titles;
        // i + 2 < size keeps out[i + 2] in range for the section line read below. A heading within
        // the last two lines is therefore never counted.
        for (size_t i = 0; i + 2 < out.size(); ++i) {
            const std::string& line = out[i];
            std::string report;
            if (line.find("口　径　検　討　用") != std::string::npos) {
                report = "口径検討";
            } else if (line.find("日 数 別 給 水 量") != std::string::npos) {
                report = "日数別";
            } else if (line.find("水　理　計　算　書") != std::string::npos) {
                // Under the calculation-sheet heading, the line two below names the section: 節点,
                // 管路, or otherwise the sheet itself.
                const std::string& section = out[i + 2];
                report = section.find("［節 点") != std::string::npos   ? "節点"
                         : section.find("［管 路") != std::string::npos ? "管路"
                                                                        : "計算表";
            } else {
                continue;
            }
            const std::string& case_line = out[i + 1];
            // For example, "   普通期" under a 節点 heading yields "節点 普通期" once the leading spaces are
            // dropped.
            titles.push_back(report + " " + case_line.substr(case_line.find_first_not_of(' ')));
        }
        return titles;
    }
};

TEST_F(ReportSequence, DesignRunOfThreeCases) {
    // はい for case 3, いいえ for case 2, はい for case 1 and for the
    // continue prompt after the print start time.
    run.prompter.answers = {Answer::Yes, Answer::No, Answer::Yes, Answer::Yes};
    m.design_flag = 1;
    m.supply_report_flag = 1;
    m.print_mode = 3;
    open();
    // Both passes run cases 3, 2, 1 in turn, the descending order a run uses.
    for (int pass_fixed : {0, 1}) {
        m.diameters_fixed = pass_fixed;
        for (int c = 3; c >= 1; --c) {
            SCOPED_TRACE("pass with fixed diameters " + std::to_string(pass_fixed) + ", case " + std::to_string(c));
            prepare_case(c);
            run_case_reports(ctx);
            // The reports release the summary tables after each case, which is why prepare_case
            // creates them anew for every call.
            EXPECT_FALSE(m.pipe_summary_from.exists());
            EXPECT_FALSE(m.pipe_summary_head.exists());
            EXPECT_GT(m.loop_link_velocity(1, 1), 0);
        }
    }

    // Three print prompts come in the first pass, then one continue prompt after the print start
    // time. The fixed-diameter pass asks nothing.
    ASSERT_EQ(run.prompter.shown.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.prompter.shown[i].text, "印刷しますか");
        EXPECT_EQ(run.prompter.shown[i].kind, WindowKind::YesNo);
        EXPECT_EQ(run.prompter.shown[i].caption, "水理計算");
    }
    EXPECT_EQ(run.prompter.shown[3].text, "処理を続行しますか。");

    // The log holds exactly two empty lines, the print start time line and fifteen more empty
    // lines.
    std::vector<std::string> log = {"", "", "            印刷開始時間  =  12:34:56"};
    log.resize(log.size() + 15, "");
    EXPECT_EQ(run.log.lines, log);

    // The No for case 2 only drops its 口径検討 page in the first pass. The fixed-diameter pass writes
    // 日数別, 節点, 管路 and 計算表 for cases 3, 2 and 1 (代かき2日目, 代かき1日目, 普通期).
    const std::vector<std::string> expected = {
        "口径検討 代かき2日目", "口径検討 普通期",    "日数別 代かき2日目", "節点 代かき2日目", "管路 代かき2日目",
        "計算表 代かき2日目",   "日数別 代かき1日目", "節点 代かき1日目",   "管路 代かき1日目", "計算表 代かき1日目",
        "日数別 普通期",        "節点 普通期",        "管路 普通期",        "計算表 普通期",
    };
    EXPECT_EQ(report_titles(), expected);
}

TEST_F(ReportSequence, NoForCaseOneLeavesOutTheStartTimeAndItsPrompt) {
    // A No for case 1 requests nothing: one prompt, an empty log and no pages.
    run.prompter.answers = {Answer::No};
    m.design_flag = 1;
    open();
    prepare_case(1);
    run_case_reports(ctx);
    EXPECT_EQ(run.prompter.shown.size(), 1u);
    EXPECT_EQ(m.print_requested, 0);
    EXPECT_EQ(run.log.lines, std::vector<std::string>{});
    EXPECT_EQ(report_titles(), std::vector<std::string>{});
}

TEST_F(ReportSequence, NoAtTheContinuePromptEndsTheRun) {
    run.prompter.answers = {Answer::Yes, Answer::No};
    m.design_flag = 1;
    open();
    prepare_case(1);
    // Yes to print and then No to continue stops the run with RunStopped. The report file is
    // closed before the exception leaves.
    EXPECT_THROW(run_case_reports(ctx), RunStopped);
    EXPECT_TRUE(run.files.closed[kReportFileName]);
    EXPECT_EQ(run.prompter.shown.size(), 2u);
}

struct SelectionCase {
    const char* name;
    int32_t print_mode;
    int32_t supply_report_flag;
    int32_t flow_option;
    std::vector<std::string> reports;
};

// Lets gtest show each parameter by its name and options.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name << " (print mode " << c.print_mode << ", supply report " << c.supply_report_flag << ", flow option "
        << c.flow_option << ")";
}

struct ReportSelection : ReportSequence, ::testing::WithParamInterface<SelectionCase> {};

// A run with given diameters: one final pass, no prompt.
TEST_P(ReportSelection, FinalPassReportsByPrintModeAndSupplyOptions) {
    const SelectionCase& c = GetParam();
    m.design_flag = 0;
    m.diameters_fixed = 1;
    m.print_mode = c.print_mode;
    m.supply_report_flag = c.supply_report_flag;
    m.flow_option = c.flow_option;
    open();
    prepare_case(1);
    run_case_reports(ctx);
    EXPECT_TRUE(run.prompter.shown.empty());
    // The final-pass reports leave page_row_count at 0.
    EXPECT_EQ(m.page_row_count, 0);
    EXPECT_EQ(report_titles(), c.reports);
}

// Every mode in the table outside 1 to 5 writes these three pages.
const std::vector<std::string> kAllParts = {"節点 普通期", "管路 普通期", "計算表 普通期"};

// 日数別 appears only with supply_report_flag 1, and not in mode 2 with flow_option 1 even though the
// flag is set.
INSTANTIATE_TEST_SUITE_P(
    PrintModes, ReportSelection,
    ::testing::Values(
        SelectionCase{
            "Mode3WithSupplyTable", 3, 1, 0, {"日数別 普通期", "節点 普通期", "管路 普通期", "計算表 普通期"}},
        SelectionCase{"Mode1NodeAndPipeData", 1, 0, 0, {"節点 普通期", "管路 普通期"}},
        SelectionCase{"Mode2SheetGivenFlowsNoSupplyTable", 2, 1, 1, {"計算表 普通期"}},
        SelectionCase{"Mode4NodeDataAndSheet", 4, 0, 0, {"節点 普通期", "計算表 普通期"}},
        SelectionCase{"Mode5SupplyTableOnly", 5, 1, 0, {"日数別 普通期"}}, SelectionCase{"Mode5Nothing", 5, 0, 0, {}},
        SelectionCase{"Mode0", 0, 0, 0, kAllParts}, SelectionCase{"Mode6", 6, 0, 0, kAllParts},
        SelectionCase{"Mode255", 255, 0, 0, kAllParts}, SelectionCase{"ModeNegative", -1, 0, 0, kAllParts},
        SelectionCase{"Mode256", 256, 0, 0, kAllParts}),
    test::CaseName());

}  // namespace
}  // namespace kanromo
