/*
 * Tests here drive whole runs through test::Calculation, which takes the text of a data file and a
 * queue of prompt answers, then records the log lines, the windows shown and the writes and closes
 * of files. Each test calls start() and checks the RunOutcome against what the log, the windows
 * and the report file show. The cases cover a missing data file, a file cut short or broken, a
 * report file that cannot be written or closed, a missing printer, a No answer and a normal end.
 * Where the report file was opened, the tests check that it is closed on that exit path too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/report_channel.h"
#include "tests/support/case_names.h"
#include "tests/support/data_builder.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using test::Calculation;
using test::small_network;

// The five lines logged before the first prompt. The start time is the one the harness clock gives
// when a test sets none; the normal-end test sets 08:05:09 instead.
const std::vector<std::string> kBanner = {
    "", "                          ゼムプログラム  ", "", "                          計算開始時間  ＝  12:34:56", "",
};

// A data file that ends inside the water level record.
const std::string kCutInTheWaterLevels = "制御\r\n*\r\n1,3,0,1,0,0,0,3,0,0,1,0\r\n水位\r\n*\r\n0.001,100\r\n";

// With no files in the harness, the data file cannot be opened. The log is the banner plus one
// detail line, and one OK window follows. The error window leaves last_answer at Yes. No report is
// written, because the control record was never read.
TEST(RunDriver, MissingDataFileEndsThroughTheErrorExit) {
    Calculation run("");
    run.files.files.clear();
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    std::vector<std::string> expected = kBanner;
    expected.push_back("   エラー内容: データファイル「KGA.DAT」を開けません（ファイルがないか、読めません）");
    EXPECT_EQ(run.log.lines, expected);
    ASSERT_EQ(run.prompter.shown.size(), 1u);
    EXPECT_EQ(run.prompter.shown[0].text, "エラーが起こったため水理計算を終了します。");
    EXPECT_EQ(run.prompter.shown[0].kind, WindowKind::Ok);
    EXPECT_EQ(run.ctx->prompt.last_answer, Answer::Yes);
    EXPECT_FALSE(run.report_written());
}

// The first queued answer is No, so nothing is logged after the banner.
TEST(RunDriver, NoAtTheFirstPromptEndsAfterTheBanner) {
    Calculation run(small_network().text(), {Answer::No});
    EXPECT_EQ(run.start(), RunOutcome::EndedByNo);
    EXPECT_EQ(run.log.lines, kBanner);
    EXPECT_FALSE(run.report_written());
}

TEST(RunDriver, NoAfterTheReportChannelOpenedClosesTheFile) {
    // Input check 1 adds the continue prompt after the irrigation parameters.
    Calculation run(small_network().set("制御レコード", "1,3,0,1,0,0,0,3,0,1,1,0").text(), {Answer::Yes, Answer::No});
    // The second answer, No, comes after the report file was opened, so that file must still be
    // closed on the way out.
    EXPECT_EQ(run.start(), RunOutcome::EndedByNo);
    EXPECT_TRUE(run.report_written());
    EXPECT_TRUE(run.files.closed[kReportFileName]);
}

// One broken data file, the exact detail it must produce, and whether the run got far enough to
// open the report.
struct BrokenFileCase {
    const char* name;
    std::string data;
    std::string detail;
    bool report_opened;  // the control record was read: the report file is open
};

// googletest prints a parameter through PrintTo. This one prints only the name and byte count, so
// the binary cases never dump raw bytes into a failure message.
void PrintTo(const BrokenFileCase& c, std::ostream* os) { *os << c.name << " (" << c.data.size() << " bytes)"; }

struct BrokenDataFile : ::testing::TestWithParam<BrokenFileCase> {};

// The detail is compared as a whole, so both the line number and the section named in it are
// checked.
TEST_P(BrokenDataFile, EndsThroughTheErrorExitNamingLineAndSection) {
    const BrokenFileCase& c = GetParam();
    Calculation run(c.data);
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(), c.detail);
    EXPECT_EQ(run.report_written(), c.report_opened);
    if (c.report_opened) {
        EXPECT_TRUE(run.files.closed[kReportFileName]);
    }
}

// Any file where the marker of the first section never appears yields this same detail: empty,
// binary or commas only.
const std::string kNoMarker =
    "データファイル 1 行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました（制御レコードの節）";

INSTANTIATE_TEST_SUITE_P(
    RunDriver, BrokenDataFile,
    ::testing::Values(
        BrokenFileCase{"EndOfFileInsideASection", kCutInTheWaterLevels,
                       "データファイル 7 行目でファイルが終わりました（データが足りません）（水位レコードの節）", true},
        BrokenFileCase{"MissingMarker", "制御\r\n1,3,0\r\n", kNoMarker, false},
        BrokenFileCase{"EmptyFile", "", kNoMarker, false},
        BrokenFileCase{"BinaryGarbage", std::string("\0\xff\xfe,,\"", 6), kNoMarker, false},
        BrokenFileCase{"OnlyCommas", std::string(1000, ','), kNoMarker, false}),
    test::CaseName());

TEST(RunDriver, AReportFileThatCannotBeWrittenGivesOneDetailLineBeforeTheWindow) {
    // A full disk: the line cannot be written and the file cannot be closed.
    Calculation run(small_network().text());
    // fail_write_after = 0 makes the very first write fail. Although closing fails as well, only
    // one detail line may be logged, and it names the write.
    run.files.fail_write_after = 0;
    run.files.fail_close = true;
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.log.lines.back(), "   エラー内容: 結果ファイル「出力結果.txt」に書けません");
    // rfind(prefix, 0) == 0 tests whether a line starts with the detail prefix.
    EXPECT_EQ(std::count_if(run.log.lines.begin(), run.log.lines.end(),
                            [](const std::string& line) { return line.rfind("   エラー内容: ", 0) == 0; }),
              1);
    EXPECT_EQ(run.prompter.shown.back().text, "エラーが起こったため水理計算を終了します。");
    EXPECT_TRUE(run.files.closed[kReportFileName]);
}

TEST(RunDriver, AReportFileThatCannotBeClosedAfterAnotherErrorSaysSo) {
    // Closing the file flushes it: when that fails after some other fault,
    // the log says that the report may be incomplete as well.
    Calculation run(kCutInTheWaterLevels);
    // The cut file fails first in the water level section. The close failure that follows is then
    // logged as the last line.
    run.files.fail_close = true;
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.log.lines.back(), "   エラー内容: 結果ファイル「出力結果.txt」を閉じられません");
}

TEST(RunDriver, PrinterReportWithoutAPrinterIsAnError) {
    // The control record set here asks for the report on a printer, while the harness reports that
    // no printer is installed.
    Calculation run(small_network().set("制御レコード", "1,3,0,1,0,0,0,3,0,0,0,0").text());
    run.printers.installed = false;
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(), "プリンタがありません（通常使うプリンタが設定されていません）");
}

TEST(RunDriver, NormalEndLogsTheEndLinesAndShowsTheEndMessage) {
    Calculation run(small_network().text());
    run.clock.time = "08:05:09";
    EXPECT_EQ(run.start(), RunOutcome::Finished);
    const std::vector<std::string>& log = run.log.lines;
    ASSERT_GE(log.size(), 23u);
    // The last 23 log lines are four blanks, the start time, a blank, the end time and sixteen
    // more blanks (7 + 16). Start and end show the same time because the clock is fixed.
    std::vector<std::string> tail(log.end() - 23, log.end());
    std::vector<std::string> expected = {
        "", "", "", "", "         計算開始時間   =  08:05:09", "", "         計算終了時間   =  08:05:09"};
    expected.resize(23, "");
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(run.prompter.shown.back().text, "水理計算を終了します。");
    EXPECT_TRUE(run.files.closed[kReportFileName]);
}

}  // namespace
}  // namespace kanromo
