// The command-line program as a user runs it: exit codes, standard output
// and where the report file goes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct CliResult {
    int exit_code;
    std::string out;
};

// Runs kanromo in `dir` with the arguments and standard input closed.
CliResult run_cli(const fs::path& dir, const std::string& args) {
    // Standard error is merged into the captured output, and standard input is closed, so any
    // prompt reads end of input rather than a terminal.
    std::string command = "cd '" + dir.string() + "' && '" + KANROMO_CLI_PATH + "' " + args + " </dev/null 2>&1";
    CliResult r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    int status = pclose(pipe);
    // A run killed by a signal, or a popen that failed, leaves the exit code at -1, which no test
    // expects.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct CliFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // Each test gets its own folder named after the test, emptied first in case an earlier run
        // left files behind.
        dir = fs::temp_directory_path() /
              ("kanromo-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The run writes its report under this fixed name in the working directory.
    bool report_exists() const { return fs::exists(dir / "出力結果.txt"); }
};

const std::string kBanner =
    "\n"
    "                          ゼムプログラム  \n"
    "\n";

TEST_F(CliFixture, MissingFileGivesTheErrorDetailAndExitOne) {
    CliResult r = run_cli(dir, "--yes");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("   エラー内容: データファイル「KGA.DAT」を開けません"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n"),
              std::string::npos);
    EXPECT_FALSE(report_exists());
}

TEST_F(CliFixture, DataFileCutShortGivesTheErrorDetailAndExitOneWithTheReportClosed) {
    std::ofstream(dir / "KGA.DAT", std::ios::binary) << "制御\r\n*\r\n1,3,0,1,0,0,0,3,0,0,1,0\r\n水位\r\n*\r\n0.001,100\r\n";
    CliResult r = run_cli(dir, "--yes");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.out.find("   エラー内容: データファイル 7 行目でファイルが終わりました（データが足りません）（水位レコードの節）\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(report_exists());  // opened after the control record, closed by the error exit
    // The report file exists but stays empty, because the run ends before writing any report line.
    EXPECT_EQ(fs::file_size(dir / "出力結果.txt"), 0u);
}

TEST_F(CliFixture, NoAtTheFirstPromptEndsWithExitTwo) {
    fs::copy_file(fs::path(KANROMO_SOURCE_DIR) / "examples" / "KGA.DAT", dir / "KGA.DAT");
    // The single answer "n" refuses the first prompt, so the run stops before computing anything:
    // exit 2, no end time and no report.
    CliResult r = run_cli(dir, "--answers n");
    EXPECT_EQ(r.exit_code, 2);
    // A result of 0 from rfind at position 0 means the output begins with the banner.
    EXPECT_EQ(r.out.rfind(kBanner, 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n\n>>> 水理計算: 処理を続行しますか。 [はい/いいえ] いいえ\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("計算終了時間"), std::string::npos);
    EXPECT_FALSE(report_exists());
}

TEST_F(CliFixture, ExampleRunsToTheEndAndWritesTheReportInTheWorkingDirectory) {
    std::string example = (fs::path(KANROMO_SOURCE_DIR) / "examples" / "KGA.DAT").string();
    CliResult r = run_cli(dir, "--yes '" + example + "'");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_NE(r.out.find("東原地区かんがい用水 水理計算書"), std::string::npos);
    EXPECT_NE(r.out.find(">>> 水理計算: 水理計算を終了します。 [ＯＫ] ＯＫ\n"), std::string::npos);
    EXPECT_TRUE(report_exists());
}

TEST_F(CliFixture, AnswersRunOutToYesWithoutATerminal) {
    fs::copy_file(fs::path(KANROMO_SOURCE_DIR) / "examples" / "KGA.DAT", dir / "KGA.DAT");
    // Two answers are given and the run needs no more, or the remaining prompts take yes, so it
    // ends normally with exit 0.
    CliResult r = run_cli(dir, "--answers yy");
    EXPECT_EQ(r.exit_code, 0) << r.out;
}

TEST_F(CliFixture, UsageErrorsAndInformation) {
    // An unknown option and an answers string with a letter other than y or n are both usage
    // errors, exit 3.
    EXPECT_EQ(run_cli(dir, "--bogus").exit_code, 3);
    EXPECT_EQ(run_cli(dir, "--answers yx").exit_code, 3);
    CliResult version = run_cli(dir, "--version");
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "kanromo 1.0.0\n");
    CliResult help = run_cli(dir, "--help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_NE(help.out.find("--answers"), std::string::npos);
}

}  // namespace
