// The closing of the report at the normal end: it comes before the end
// message, so that a report that cannot be completed (a full disk found only
// when the last buffered lines go out) ends the run through the error exit
// and is never announced as finished.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/report_channel.h"
#include "tests/support/data_builder.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

TEST(ReportClosing, AReportThatCannotBeClosedEndsTheRunBeforeTheEndMessage) {
    test::Calculation run(test::small_network().text());
    run.files.fail_close = true;
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(), "結果ファイル「出力結果.txt」を閉じられません");
    ASSERT_FALSE(run.prompter.shown.empty());
    EXPECT_EQ(run.prompter.shown.back().text, "エラーが起こったため水理計算を終了します。");
    EXPECT_TRUE(std::none_of(run.prompter.shown.begin(), run.prompter.shown.end(),
                             [](const test::Prompt& p) { return p.text == "水理計算を終了します。"; }));
    // The whole run was logged up to its end-time lines; the detail follows
    // them once, and nothing more is said about the report.
    const std::vector<std::string> tail = run.log_from("         計算終了時間   =  12:34:56");
    ASSERT_EQ(tail.size(), 18u);
    EXPECT_EQ(tail.back(), "   エラー内容: 結果ファイル「出力結果.txt」を閉じられません");
    EXPECT_FALSE(run.ctx->report.file);
}

TEST(ReportClosing, AReportThatClosesIsClosedBeforeTheEndMessage) {
    struct Watcher : test::ScriptedPrompter {
        test::MemoryFileSystem* files = nullptr;
        bool closed_at_end_message = false;
        Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override {
            if (text == "水理計算を終了します。") closed_at_end_message = files->closed[kReportFileName];
            return ScriptedPrompter::message_window(text, kind, caption);
        }
    };
    test::Calculation run(test::small_network().text());
    Watcher watcher;
    watcher.files = &run.files;
    run.ctx->services.prompter = &watcher;
    EXPECT_EQ(run.start(), RunOutcome::Finished);
    EXPECT_TRUE(watcher.closed_at_end_message);
    EXPECT_EQ(watcher.shown.back().text, "水理計算を終了します。");
}

}  // namespace
}  // namespace kanromo
