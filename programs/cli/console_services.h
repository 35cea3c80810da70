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

// Standard output, every write checked. The first line that cannot be
// written (a full device, a pipe whose reader has gone) ends the run through
// the error exit: the write throws a RunError saying so, and from then on
// the lines go to standard error, so that the error exit's detail and window
// reach the user.
class ConsoleOutput {
public:
    ConsoleOutput(std::FILE* out, std::FILE* err) : out_(out), err_(err) {}
    // The whole line, a NUL character from a broken data file included.
    void write_line(const std::string& text);
    void flush();
    // Whether a write has failed.
    bool failed() const { return failed_; }
    // The detail of a failed write.
    static std::string failure_detail(int error_number);

private:
    void check();

    std::FILE* out_;
    std::FILE* err_;
    bool failed_ = false;
};

class ConsoleLog : public RunLogView {
public:
    explicit ConsoleLog(ConsoleOutput& out) : out_(out) {}
    void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) override;

private:
    ConsoleOutput& out_;
};

// How the Yes/No prompts are answered.
struct AnswerPlan {
    bool all_yes = false;       // --yes
    std::deque<bool> scripted;  // --answers: true = はい
    bool ask_terminal = true;   // ask on the terminal when nothing else answers
};

class ConsolePrompter : public Prompter {
public:
    ConsolePrompter(AnswerPlan plan, ConsoleOutput& out, std::FILE* in, std::FILE* question_out)
        : plan_(std::move(plan)), out_(out), in_(in), question_out_(question_out) {}
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;

private:
    bool answer_yes_no(const std::string& text, const std::string& caption);

    AnswerPlan plan_;
    ConsoleOutput& out_;
    std::FILE* in_;
    std::FILE* question_out_;
};

}  // namespace kanromo::cli
