/*
 * Carries the command-line run's output and prompts. ConsoleOutput writes each line to standard
 * output and checks the stream's error flag after every write or flush. ConsoleLog forwards each
 * logged line to it. ConsolePrompter answers Yes/No windows from the scripted answers first, then
 * --yes, then the terminal, and echoes every window as one line. The prompter flushes the shared
 * ConsoleOutput before asking, so pending log lines appear before the question.
 */
#include "programs/cli/console_services.h"

#include <cerrno>

#include "core/model/run_error.h"
#include "programs/host/prompt_line.h"

namespace kanromo::cli {

std::string ConsoleOutput::failure_detail(int error_number) {
    std::string detail = "実行状況を標準出力に書けません";
    switch (error_number) {
        case EPIPE:
            return detail + "（読み手のいなくなったパイプです）";
        case ENOSPC:
            return detail + "（書き込み先に空きがありません）";
        case EFBIG:
            return detail + "（ファイルの大きさの上限を超えます）";
        case EIO:
            return detail + "（入出力エラーです）";
        default:
            return detail;
    }
}

void ConsoleOutput::write_line(const std::string& text) {
    // After the first failure, lines go to err_, so the message that ends the run is still seen.
    std::FILE* to = failed_ ? err_ : out_;
    std::fwrite(text.data(), 1, text.size(), to);
    std::fputc('\n', to);
    check();
}

void ConsoleOutput::flush() {
    std::fflush(failed_ ? err_ : out_);
    check();
}

void ConsoleOutput::check() {
    // Only the first failure throws. Once failed_ is set, later writes go to standard error and
    // are not checked, so the error exit's own output cannot throw again.
    if (failed_ || !std::ferror(out_)) return;
    // errno is saved before anything else can change it. It holds the cause of the failed write;
    // for example, EPIPE gives the broken-pipe detail.
    int error_number = errno;
    failed_ = true;
    throw RunError(failure_detail(error_number));
}

void ConsoleLog::line_logged(const RunLog&, const std::string& text, bool) { out_.write_line(text); }

bool ConsolePrompter::answer_yes_no(const std::string& text, const std::string& caption) {
    if (!plan_.scripted.empty()) {
        bool yes = plan_.scripted.front();
        plan_.scripted.pop_front();
        return yes;
    }
    // With no scripted answer left, no --yes and no terminal on standard input, the answer is yes
    // without asking.
    if (plan_.all_yes || !plan_.ask_terminal) return true;
    out_.flush();
    for (;;) {
        std::fprintf(question_out_, "%s: %s (y/n)? ", caption.c_str(), text.c_str());
        std::fflush(question_out_);
        char buffer[64];
        if (!std::fgets(buffer, sizeof buffer, in_)) return true;  // input closed: go on
        // Only the first character counts: "yes" means yes, and a blank line asks again.
        char c = buffer[0];
        if (c == 'y' || c == 'Y') return true;
        if (c == 'n' || c == 'N') return false;
    }
}

Answer ConsolePrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    bool yes_no = kind == WindowKind::YesNo;
    // A window without a Yes/No choice is answered Yes without asking.
    bool yes = !yes_no || answer_yes_no(text, caption);
    const Answer answer = yes ? Answer::Yes : Answer::No;
    out_.write_line(host::prompt_line(text, kind, caption, answer));
    out_.flush();
    return answer;
}

}  // namespace kanromo::cli
