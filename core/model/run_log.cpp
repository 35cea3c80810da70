/*
 * Keeps the run log of at most 80 lines and shows each new line through the log view, and routes
 * message-window prompts to the host's Prompter, recording text, kind, caption and answer in
 * PromptState. Without a prompter every window counts as answered "はい", so such a run never stops
 * at the continue prompt.
 */
#include "core/model/run_log.h"

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"

namespace kanromo {

bool RunLog::append(std::string text) {
    bool dropped = false;
    // At 80 lines the oldest goes first, so the list never exceeds kCapacity.
    if (lines_.size() == kCapacity) {
        lines_.pop_front();
        dropped = true;
    }
    lines_.push_back(std::move(text));
    int count = static_cast<int>(lines_.size());
    if (count > kVisibleLines - 1) first_visible_ = count - kVisibleLines;
    return dropped;
}

void log_line(RunContext& ctx, std::string_view text) {
    bool dropped = ctx.log.append(std::string(text));
    // back() is the line just appended; `dropped` lets the view shift its own copy.
    if (ctx.services.log_view) ctx.services.log_view->line_logged(ctx.log, ctx.log.lines().back(), dropped);
}

void log_empty_line(RunContext& ctx) { log_line(ctx, ""); }

Answer message_window(RunContext& ctx, std::string_view text, WindowKind kind, std::string_view caption) {
    PromptState& p = ctx.prompt;
    p.prompt_text = text;
    p.prompt_kind = kind;
    p.prompt_caption = caption;
    Answer answer = Answer::Yes;
    // The prompter gets the copies held in PromptState, not the caller's views.
    if (ctx.services.prompter) answer = ctx.services.prompter->message_window(p.prompt_text, kind, p.prompt_caption);
    // A window of one button has no other answer.
    if (kind != WindowKind::YesNo) answer = Answer::Yes;
    p.prompt_answer = answer;
    return answer;
}

void ask_continue(RunContext& ctx) {
    ctx.prompt.last_answer = message_window(ctx, "処理を続行しますか。", WindowKind::YesNo, "水理計算");
    if (ctx.prompt.last_answer == Answer::No) {
        // The report is closed before throwing, because RunStopped ends the run at once.
        close_report(ctx);
        throw RunStopped{};
    }
}

void show_finished_message(RunContext& ctx) {
    ctx.prompt.last_answer = message_window(ctx, "水理計算を終了します。", WindowKind::Ok, "水理計算");
}

}  // namespace kanromo
