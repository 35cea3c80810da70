// Bad input, one small data file per class of fault. Each run must end as
// the data file and the computation decide: it goes on where the input only
// looks wrong, or it ends through the error exit with a detail line saying
// what went wrong and where (the section and data-file line for a fault
// found while reading, the stage and the node, link or loop for one found in
// the computation). Either way the report channel is closed. A run that has
// not ended after 30 seconds fails the whole test program (a hang guard).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/model/data_file.h"
#include "core/model/report_channel.h"
#include "core/text/text_encoding.h"
#include "tests/support/bad_input_cases.h"
#include "tests/support/data_builder.h"
#include "tests/support/network_data.h"
#include "tests/support/numbered_name.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using test::Calculation;
using test::DataFileText;
using test::small_network;

RunOutcome run_with_hang_guard(Calculation& run, const std::string& name) {
    std::future<RunOutcome> outcome = std::async(std::launch::async, [&run] { return run.start(); });
    if (outcome.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        std::fprintf(stderr, "bad input \"%s\": the run has not ended after 30 seconds\n", name.c_str());
        std::fflush(stderr);
        std::_Exit(1);  // the run cannot be stopped from outside
    }
    return outcome.get();
}

// Runs the data file and checks how the run ended.
void expect_ending(const std::string& name, const std::string& data, RunOutcome expected, const std::string& detail,
                   const std::string& logged = "") {
    SCOPED_TRACE(name);
    Calculation run(data);
    EXPECT_EQ(run_with_hang_guard(run, name), expected);
    EXPECT_EQ(run.error_detail(), detail);
    ASSERT_FALSE(run.prompter.shown.empty());
    EXPECT_EQ(run.prompter.shown.back().text, expected == RunOutcome::ErrorExit
                                                  ? "エラーが起こったため水理計算を終了します。"
                                                  : "水理計算を終了します。");
    EXPECT_FALSE(run.ctx->report.file || run.ctx->report.printer) << "report channel left open";
    if (run.report_written()) {
        EXPECT_TRUE(run.files.closed[kReportFileName]);
    }
    if (!logged.empty()) {
        EXPECT_NE(std::find(run.log.lines.begin(), run.log.lines.end(), logged), run.log.lines.end()) << logged;
    }
}

TEST(BadInput, EverySectionCutShortEndsAtItsSectionAndLine) {
    expect_ending("every section", test::every_section().text(), RunOutcome::Finished, "");
    const std::vector<test::BadInputCase> cases = test::cut_short_cases();
    EXPECT_EQ(cases.size(), 2 * test::every_section().sections.size());
    for (const test::BadInputCase& c : cases) expect_ending(c.name, c.data, c.outcome, c.detail);
}

TEST(BadInput, EachClassOfFaultEndsAsDescribed) {
    for (const test::BadInputCase& c : test::fault_class_cases())
        expect_ending(c.name, c.data, c.outcome, c.detail, c.logged);
}

// The same network in every encoding and line end the reader takes: the run
// log and the report are those of the CP932 file with CR LF line ends.
TEST(BadInput, EncodingsAndLineEndsThatReadFine) {
    DataFileText d = small_network();
    d.set("制御レコード", "1,3,0,1,0,0,0,3,1,1,1,0").set("表題", "東原地区\n普通期");
    const std::string utf8 = d.text();
    Calculation reference(encode_cp932(utf8));
    ASSERT_EQ(run_with_hang_guard(reference, "CP932"), RunOutcome::Finished) << reference.error_detail();
    ASSERT_FALSE(reference.report_lines().empty());
    std::string lf = utf8, cr = utf8;
    for (size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.erase(p, 1);
    for (size_t p; (p = cr.find("\r\n")) != std::string::npos;) cr.erase(p + 1, 1);
    const std::pair<const char*, std::string> variants[] = {{"UTF-8", utf8},
                                                            {"UTF-8 with the byte-order mark", "\xEF\xBB\xBF" + utf8},
                                                            {"LF line ends", lf},
                                                            {"CR line ends", cr},
                                                            {"CP932 with LF line ends", encode_cp932(lf)}};
    for (const auto& [name, bytes] : variants) {
        SCOPED_TRACE(name);
        Calculation run(bytes);
        ASSERT_EQ(run_with_hang_guard(run, name), RunOutcome::Finished) << run.error_detail();
        EXPECT_EQ(run.log.lines, reference.log.lines);
        EXPECT_EQ(run.report_lines(), reference.report_lines());
    }
}

}  // namespace
}  // namespace kanromo
