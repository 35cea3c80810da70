// The command-line program as a user runs it: exit codes, standard output
// and where the report file goes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text/text_encoding.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using CliFixture = kanromo::test::WorkFolderTest;
using kanromo::test::CliResult;
using kanromo::test::example_file;
using kanromo::test::read_all;
using kanromo::test::write_all;

// The tests put single quotes inside args to keep a value that holds blanks in one argument, for
// example the path of the example file or the answers 'y n'.
CliResult run_cli(const fs::path& dir, const std::string& args) {
    return kanromo::test::run_program(dir, KANROMO_CLI_PATH, args);
}

// Standard output must begin with exactly these lines; NoAtTheFirstPromptEndsWithExitTwo compares
// this many leading bytes.
const std::string kBanner =
    "\n"
    "                          ゼムプログラム  \n"
    "\n";

// The prompt lines of a run, with their answers (the other lines hold the
// time of day).
std::string prompt_lines(const std::string& out) {
    // The other output lines hold the time of day and differ from run to run. Comparing only the
    // prompt lines lets two runs be compared.
    std::string prompts;
    // Each match copies from ">>> " through its newline; searching again from at + 1 moves past
    // that match. For "a\n>>> X [ＯＫ] ＯＫ\nb\n" the result is ">>> X [ＯＫ] ＯＫ\n".
    for (size_t at = out.find(">>> "); at != std::string::npos; at = out.find(">>> ", at + 1))
        prompts += out.substr(at, out.find('\n', at) - at + 1);
    return prompts;
}

TEST_F(CliFixture, MissingFileGivesTheErrorDetailAndExitOne) {
    CliResult r = run_cli(dir, "--yes");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "   エラー内容: データファイル「KGA.DAT」を開けません", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring,
                        ">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n", r.out);
    EXPECT_FALSE(report_exists());
}

TEST_F(CliFixture, DataFileCutShortGivesTheErrorDetailAndExitOneWithTheReportClosed) {
    write_all(dir / "KGA.DAT", "制御\r\n*\r\n1,3,0,1,0,0,0,3,0,0,1,0\r\n水位\r\n*\r\n0.001,100\r\n");
    CliResult r = run_cli(dir, "--yes");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_PRED_FORMAT2(
        ::testing::IsSubstring,
        "   エラー内容: データファイル 7 行目でファイルが終わりました（データが足りません）（水位レコードの節）\n",
        r.out);
    EXPECT_TRUE(report_exists());  // opened after the control record, closed by the error exit
    EXPECT_EQ(fs::file_size(dir / "出力結果.txt"), 0u);
}

TEST_F(CliFixture, NoAtTheFirstPromptEndsWithExitTwo) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    CliResult r = run_cli(dir, "--answers n");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "\n\n>>> 水理計算: 処理を続行しますか。 [はい/いいえ] いいえ\n", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "計算終了時間", r.out);
    EXPECT_FALSE(report_exists());
}

// The example is given by its absolute path outside the work folder. The report is still expected
// in the working folder, not beside the data file.
TEST_F(CliFixture, ExampleRunsToTheEndAndWritesTheReportInTheWorkingDirectory) {
    std::string example = example_file("KGA.DAT").string();
    CliResult r = run_cli(dir, "--yes '" + example + "'");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "東原地区かんがい用水 水理計算書", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, ">>> 水理計算: 水理計算を終了します。 [ＯＫ] ＯＫ\n", r.out);
    EXPECT_TRUE(report_exists());
}

// Only two answers are given, yet the run must end with exit 0. Prompts after the last answer must
// be taken as yes when standard input is not a terminal.
TEST_F(CliFixture, AnswersRunOutToYesWithoutATerminal) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    CliResult r = run_cli(dir, "--answers yy");
    EXPECT_EQ(r.exit_code, 0) << r.out;
}

// "yn" sets the baseline: いいえ at the second prompt and exit 2. The comma and blank forms must then
// give the same prompt lines and the same exit code.
TEST_F(CliFixture, AnswersMaySeparateTheirLettersByCommasOrBlanks) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    CliResult plain = run_cli(dir, "--answers yn");
    EXPECT_EQ(plain.exit_code, 2);  // "いいえ" at the second prompt
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "[はい/いいえ] いいえ\n", prompt_lines(plain.out));
    for (const char* answers : {"y,n", "'y n'"}) {
        CliResult r = run_cli(dir, std::string("--answers ") + answers);
        EXPECT_EQ(r.exit_code, 2) << answers;
        EXPECT_EQ(prompt_lines(r.out), prompt_lines(plain.out)) << answers;
    }
}

// The ASSERT stops the test if the CP932 title is absent, since find would then return npos. The
// NUL goes between 東原 and the rest of the title, and the log line must keep the NUL and the text
// after it.
TEST_F(CliFixture, RunLogLinesAreWrittenWholeEvenWithANulCharacter) {
    std::string data = read_all(example_file("KGA.DAT"));
    const std::string title = kanromo::encode_cp932("東原地区かんがい用水\r\n普通期");
    ASSERT_PRED_FORMAT2(::testing::IsSubstring, title, data);
    data.replace(data.find(title), title.size(),
                 kanromo::encode_cp932("東原") + '\0' + kanromo::encode_cp932("地区かんがい用水\r\n普通期"));
    write_all(dir / "KGA.DAT", data);
    CliResult r = run_cli(dir, "--yes");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, std::string("東原") + '\0' + "地区かんがい用水 水理計算書", r.out);
}

// Exit code 3 comes from an unknown option, from a letter other than y or n, and from --answers
// with nothing after it. --version and --help end with 0.
TEST_F(CliFixture, UsageErrorsAndInformation) {
    EXPECT_EQ(run_cli(dir, "--bogus").exit_code, 3);
    EXPECT_EQ(run_cli(dir, "--answers yx").exit_code, 3);
    CliResult no_answers = run_cli(dir, "--answers");
    EXPECT_EQ(no_answers.exit_code, 3);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--answers には y と n の列を続けます", no_answers.err);
    CliResult version = run_cli(dir, "--version");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "kanromo 1.0.0\n");
    CliResult help = run_cli(dir, "--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--answers", help.out);
}

}  // namespace
