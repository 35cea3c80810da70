// The examples end to end: the run log (with every message window as the
// command line writes it) and the report file of each example must match
// the golden files under examples/golden/ to the byte. The golden files were
// written by the program and then checked by hand against the report
// layouts; to write them again after an intended change, run the test with
// KANROMO_UPDATE_GOLDEN=1 and review the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/model/report_channel.h"
#include "tests/support/run_harness.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

namespace fs = std::filesystem;

// The run log as the command-line program prints it: each logged line, and
// each message window as one ">>> " line, in the order they happened.
class Transcript : public RunLogView, public Prompter {
public:
    std::string text;
    void line_logged(const RunLog&, const std::string& line, bool) override { text += line + "\n"; }
    Answer message_window(const std::string& message, WindowKind kind, const std::string& caption) override {
        bool yes_no = kind == WindowKind::YesNo;
        text += ">>> " + caption + ": " + message + " [" + (yes_no ? "はい/いいえ" : "ＯＫ") + "] " +
                (yes_no ? "はい" : "ＯＫ") + "\n";
        return Answer::Yes;
    }
};

class GoldenExample : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenExample, RunLogAndReportMatchTheGoldenFiles) {
    const std::string name = GetParam();
    test::Calculation run(test::read_all(test::example_file(name + ".DAT")));
    Transcript transcript;
    run.ctx->services.log_view = &transcript;
    run.ctx->services.prompter = &transcript;
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    const std::string report = run.files.written[kReportFileName];

    const fs::path golden = test::example_file("golden");
    const fs::path golden_log = golden / (name + ".log");
    const fs::path golden_report = golden / (name + ".report.txt");
    if (std::getenv("KANROMO_UPDATE_GOLDEN")) {
        fs::create_directories(golden);
        test::write_all(golden_log, transcript.text);
        test::write_all(golden_report, report);
    }
    EXPECT_EQ(transcript.text, test::read_all(golden_log)) << "run log of " << name;
    EXPECT_EQ(report, test::read_all(golden_report)) << "report of " << name;
}

// Each case is named after its example.
INSTANTIATE_TEST_SUITE_P(Examples, GoldenExample, ::testing::Values("KGA", "given_flows", "no_echo"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace kanromo
