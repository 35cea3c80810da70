#pragma once
// The run log and the message window of the command-line program: log lines
// go to standard output as logged; every message window is one line
// ">>> caption: text [buttons] answer".

#include <cstdio>
#include <deque>
#include <string>

#include "core/model/run_log.h"
#include "core/model/services.h"

namespace kanromo::cli {

class ConsoleLog : public RunLogView {
public:
    explicit ConsoleLog(std::FILE* out) : out_(out) {}
    void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) override;

private:
    std::FILE* out_;
};

// How the Yes/No prompts are answered.
struct AnswerPlan {
    bool all_yes = false;      // --yes
    std::deque<bool> scripted;  // --answers: true = はい
    bool ask_terminal = true;  // ask on the terminal when nothing else answers
};

class ConsolePrompter : public Prompter {
public:
    ConsolePrompter(AnswerPlan plan, std::FILE* out, std::FILE* in, std::FILE* question_out)
        : plan_(std::move(plan)), out_(out), in_(in), question_out_(question_out) {}
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;

private:
    bool answer_yes_no(const std::string& text, const std::string& caption);

    AnswerPlan plan_;
    std::FILE* out_;
    std::FILE* in_;
    std::FILE* question_out_;
};

}  // namespace kanromo::cli
