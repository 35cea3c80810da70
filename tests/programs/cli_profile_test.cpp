// The profile drawings of the command line: their options, no drawing of a
// run that did not finish, and the error exit when the printing module that
// draws them is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using kanromo::test::run_program;
using Result = kanromo::test::CliResult;

// One row of the parameterized usage test: name labels the case, args is the whole command line
// passed to run_program as one string, and message is a piece of text expected somewhere in
// standard error.
struct UsageCase {
    const char* name;
    const char* args;
    const char* message;
};

class CliProfileUsage : public kanromo::test::WorkFolderTest, public ::testing::WithParamInterface<UsageCase> {};

// KGA.DAT is copied in so that a missing data file cannot be the cause. Exit code 3 with empty
// standard output and no report file shows the option check ends the program before any run
// starts.
TEST_P(CliProfileUsage, AWrongOptionIsAUsageErrorBeforeAnyRun) {
    fs::copy_file(kanromo::test::example_file("KGA.DAT"), dir / "KGA.DAT");
    Result r = run_program(dir, KANROMO_CLI_PATH, GetParam().args);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, GetParam().message, r.err);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(dir / "出力結果.txt"));
}

// Five rows: --profile with no name and with an empty quoted name, --min-head followed by a
// non-number such as "2m" or by nothing, and --min-head without --profile. Some rows expect only
// the start of a message, so they match longer texts.
INSTANTIATE_TEST_SUITE_P(
    Options, CliProfileUsage,
    ::testing::Values(
        UsageCase{"profile_without_a_file", "--yes --profile", "--profile には縦断図の PDF ファイルの名前を続けます"},
        UsageCase{"profile_with_an_empty_name", "--yes --profile ''", "--profile には縦断図の PDF"},
        UsageCase{"min_head_not_a_number", "--yes --profile p.pdf --min-head 2m",
                  "--min-head には有効水頭の基準 (m) を数で続けます: 2m"},
        UsageCase{"min_head_without_a_value", "--yes --profile p.pdf --min-head", "--min-head には有効水頭の基準"},
        UsageCase{"min_head_without_profile", "--yes --min-head 5", "--min-head は --profile と共に指定します"}),
    kanromo::test::CaseName());

using CliProfile = kanromo::test::WorkFolderTest;

TEST_F(CliProfile, TheHelpNamesBothOptions) {
    Result r = run_program(dir, KANROMO_CLI_PATH, "--help");
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--profile FILE", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--min-head M", r.out);
}

// Answering n at the first prompt ends with exit code 2. LD_DEBUG=files makes the dynamic loader
// list each library it maps on standard error. The libc.so.6 check proves that list is there, so
// the missing kanromo_qtprint entry really shows the module was never loaded.
TEST_F(CliProfile, ARunEndedByNoDrawsNothingAndLoadsNoPrintingMachinery) {
    fs::copy_file(kanromo::test::example_file("KGA.DAT"), dir / "KGA.DAT");
    Result r = run_program(dir, KANROMO_CLI_PATH, "--answers n --profile p.pdf", "LD_DEBUG=files");
    EXPECT_EQ(r.exit_code, 2) << r.out;
    EXPECT_FALSE(fs::exists(dir / "p.pdf"));
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "file=libc.so.6", r.err) << "LD_DEBUG gave nothing to check";
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "kanromo_qtprint", r.err);
}

// A lone copy of the program is run twice: once with plain --yes to record the report, then with
// --profile. The second run must fail with exit 1 and write no p.pdf, but leave the same report as
// a run without drawings.
TEST_F(CliProfile, WithoutThePrintingModuleAFinishedRunEndsThroughTheErrorExit) {
    // A copy of the program alone in a folder: no module beside it.
    fs::copy_file(KANROMO_CLI_PATH, dir / "kanromo");
    fs::copy_file(kanromo::test::example_file("KGA.DAT"), dir / "KGA.DAT");
    Result plain = run_program(dir, (dir / "kanromo").string(), "--yes");
    std::string report = kanromo::test::read_all(dir / "出力結果.txt");
    // The first report is removed, so the later comparison reads only what the --profile run
    // wrote.
    fs::remove(dir / "出力結果.txt");
    Result r = run_program(dir, (dir / "kanromo").string(), "--yes --profile p.pdf");
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "印刷モジュール libkanromo_qtprint.so を読み込めません", r.err);
    EXPECT_FALSE(fs::exists(dir / "p.pdf"));
    // The run and its report are those of a run without drawings.
    EXPECT_EQ(kanromo::test::read_all(dir / "出力結果.txt"), report);
}

}  // namespace
