#pragma once
// The run log: the list of at most 80 lines in which a run echoes its input,
// reports its progress and writes its start and end times; and the message
// window with the prompts built on it.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/model/services.h"

namespace kanromo {

struct RunContext;

class RunLog {
public:
    static constexpr size_t kCapacity = 80;
    static constexpr int kVisibleLines = 24;

    // Appends a line (dropping the oldest one when 80 are held) and returns
    // whether the oldest line was dropped.
    bool append(std::string text);

    const std::deque<std::string>& lines() const { return lines_; }
    // Line number (from 0) of the first visible line.
    int first_visible() const { return first_visible_; }

private:
    std::deque<std::string> lines_;
    int first_visible_ = 0;
};

// State of the message window.
struct PromptState {
    std::string prompt_text;
    WindowKind prompt_kind = WindowKind::Ok;
    std::string prompt_caption;
    Answer prompt_answer = Answer::None;
    // Set by the continue, end and error prompts only.
    Answer last_answer = Answer::None;
};

void log_line(RunContext& ctx, std::string_view text);
void log_empty_line(RunContext& ctx);
Answer message_window(RunContext& ctx, std::string_view text, WindowKind kind, std::string_view caption);
// The continue prompt: returns on "はい"; on "いいえ" closes the report
// channel and ends the run.
void ask_continue(RunContext& ctx);
void show_finished_message(RunContext& ctx);

}  // namespace kanromo
