/*
 * Tests here check the line window of RunLog and the prompt functions, using a RunContext taken
 * from test::Calculation whose prompter answers from a queue. The prompt test follows how each
 * call sets or leaves last_answer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/model/run_log.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

TEST(RunLog, HoldsEightyLinesAndShowsTheLastTwentyFour) {
    RunLog log;
    for (int i = 1; i <= 81; ++i) {
        log.append("line " + std::to_string(i));
        int expected = i <= 24 ? 0 : std::min(i, 80) - 24;
        EXPECT_EQ(log.first_visible(), expected) << i;
    }
    EXPECT_EQ(log.lines().size(), 80u);
    EXPECT_EQ(log.lines().front(), "line 2");
    EXPECT_EQ(log.lines().back(), "line 81");
    EXPECT_EQ(log.first_visible(), 56);
    EXPECT_TRUE(log.append(""));  // an empty line counts too, dropping the oldest
    EXPECT_EQ(log.lines().front(), "line 3");
}

TEST(Prompts, ContinuePromptAndWindows) {
    test::Calculation run("", {Answer::No});
    RunContext& ctx = *run.ctx;
    // A plain window records its text, kind and answer but leaves last_answer alone. ask_continue
    // returns on Yes, throws RunStopped on No, and sets last_answer in both cases.
    EXPECT_EQ(message_window(ctx, "印刷しますか", WindowKind::YesNo, "水理計算"), Answer::No);
    EXPECT_EQ(ctx.prompt.prompt_text, "印刷しますか");
    EXPECT_EQ(ctx.prompt.prompt_kind, WindowKind::YesNo);
    EXPECT_EQ(ctx.prompt.prompt_answer, Answer::No);
    EXPECT_EQ(ctx.prompt.last_answer, Answer::None);  // only continue, end and error prompts set it

    run.prompter.answers = {Answer::Yes};
    EXPECT_NO_THROW(ask_continue(ctx));
    EXPECT_EQ(ctx.prompt.last_answer, Answer::Yes);
    run.prompter.answers = {Answer::No};
    EXPECT_THROW(ask_continue(ctx), RunStopped);
    EXPECT_EQ(ctx.prompt.last_answer, Answer::No);
    EXPECT_EQ(run.prompter.shown.back().text, "処理を続行しますか。");
    EXPECT_EQ(run.prompter.shown.back().caption, "水理計算");

    // The end message is an OK window, yet it still sets last_answer to Yes.
    show_finished_message(ctx);
    EXPECT_EQ(run.prompter.shown.back().text, "水理計算を終了します。");
    EXPECT_EQ(run.prompter.shown.back().kind, WindowKind::Ok);
    EXPECT_EQ(ctx.prompt.last_answer, Answer::Yes);
}

}  // namespace
}  // namespace kanromo
