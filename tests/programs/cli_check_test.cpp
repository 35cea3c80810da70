// `kanromo --check`: the findings on standard output as text or JSON, the
// exit code by the worst finding, and nothing written beside them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/text_encoding.h"
#include "tests/support/case_names.h"
#include "tests/support/cli_runner.h"
#include "tests/support/data_builder.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using kanromo::test::CliResult;

// Runs the built command-line program in dir with the argument string and returns its exit code
// and its captured standard output and error.
CliResult run_cli(const fs::path& dir, const std::string& args) {
    return kanromo::test::run_program(dir, KANROMO_CLI_PATH, args);
}

struct ExitCase {
    const char* name;
    kanromo::test::DataFileText (*file)();
    const char* args;
    int exit_code;
    const char* output;  // a piece of standard output
};

class CliCheckTest : public kanromo::test::WorkFolderTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CliCheckTest, ExitCodeFollowsTheWorstFinding) {
    const ExitCase& c = GetParam();
    // The data text is stored CP932-encoded under the name the arguments use.
    kanromo::test::write_all(dir / "data.DAT", kanromo::encode_cp932(c.file().text()));
    CliResult r = run_cli(dir, c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out << r.err;
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, c.output, r.out);
    EXPECT_EQ(r.err, "");
    // The check opens no report and writes no file.
    EXPECT_FALSE(report_exists());
    // Only the data file remains, so the folder holds exactly one entry.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Exit codes follow the worst finding: 0 for none or only notes, 4 for a warning, 1 for an error.
const ExitCase kExitCases[] = {
    {"CleanFile", [] { return kanromo::test::small_network(); }, "--check data.DAT", 0,
     "エラー 0 件、警告 0 件、注意 0 件\n"},
    {"CleanFileAsJson", [] { return kanromo::test::small_network(); }, "--check --json data.DAT", 0, "[]\n"},
    {"NoteOnly",
     [] {
         // The node-connection and area sections are replaced so that the pipe from 2 to 3 draws a
         // note while the exit code stays 0.
         return kanromo::test::small_network()
             .set("節点接続",
                  "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n3,,,,0,0,0,0,0,0,0,0,0,1,0\n2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
                  "E,,,,0,0,0,0,0,0,0,0,0,0,0")
             .set("面積", "1,0,10,0,1\n3,10000,8,0,1\n2,10000,9,0,1");
     },
     "--check data.DAT", 0, "  注意  [節点接続] 管路 2 → 3: "},
    {"Warning", [] { return kanromo::test::small_network().set("水位レコード", "0,100,90,0,0,0"); }, "--check data.DAT",
     4, "6行 1欄  警告  [水位レコード] "},
    {"WarningAsJson", [] { return kanromo::test::small_network().set("水位レコード", "0,100,90,0,0,0"); },
     "--json --check data.DAT", 4, "\"severity\": \"警告\", \"level\": \"warning\", \"line\": 6, \"field\": 1"},
    {"Error", [] { return kanromo::test::small_network().set("管網", "1,2,3x\nE"); }, "--check data.DAT", 1,
     "  エラー  [管網構成] 管網 1: 節点「3x」は節点接続にない名前です。"},
};

// Test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(Check, CliCheckTest, ::testing::ValuesIn(kExitCases), kanromo::test::CaseName());

using CliCheckUsage = kanromo::test::WorkFolderTest;

TEST_F(CliCheckUsage, UsageErrorsAndAMissingFile) {
    // A report option beside --check is a usage error with exit 3, and so are two data files; a
    // missing data file exits 1, with its message on standard error only.
    EXPECT_EQ(run_cli(dir, "--check --pdf out.pdf data.DAT").exit_code, 3);
    EXPECT_EQ(run_cli(dir, "--check a.DAT b.DAT").exit_code, 3);
    CliResult missing = run_cli(dir, "--check none.DAT");
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "データファイル「none.DAT」を開けません", missing.err);
    EXPECT_EQ(missing.out, "");
    // Without a file name the check reads KGA.DAT, like a run.
    fs::copy_file(kanromo::test::example_file("KGA.DAT"), dir / "KGA.DAT");
    EXPECT_EQ(run_cli(dir, "--check").exit_code, 0);
    // The help text must list the option.
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--check", run_cli(dir, "--help").out);
}

}  // namespace
