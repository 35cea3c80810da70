#pragma once
// The run log: the list of at most 80 lines in which a run echoes its input,
// reports its progress and writes its start and end times; and the message
// window with the prompts built on it.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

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
    int16_t prompt_kind = 0;
    std::string prompt_caption;
    int16_t prompt_answer = 0;
    int16_t last_answer = 0;
};

inline constexpr int16_t kAnswerLeft = 6;   // "はい" or "ＯＫ"
inline constexpr int16_t kAnswerRight = 7;  // "いいえ"
inline constexpr int16_t kKindOk = 0;
inline constexpr int16_t kKindYesNo = 4;

void log_line(RunContext& ctx, std::string_view text);
void log_empty_line(RunContext& ctx);
int16_t message_window(RunContext& ctx, std::string_view text, int16_t kind, std::string_view caption);
// The continue prompt: returns on "はい"; on "いいえ" closes the report
// channel and ends the run.
void ask_continue(RunContext& ctx);
void show_finished_message(RunContext& ctx);

}  // namespace kanromo
