#include "programs/cli/console_services.h"

namespace kanromo::cli {

namespace {

// The whole line, a NUL character from a broken data file included.
void write_line(const std::string& text, std::FILE* out) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fputc('\n', out);
}

}  // namespace

void ConsoleLog::line_logged(const RunLog&, const std::string& text, bool) { write_line(text, out_); }

bool ConsolePrompter::answer_yes_no(const std::string& text, const std::string& caption) {
    if (!plan_.scripted.empty()) {
        bool yes = plan_.scripted.front();
        plan_.scripted.pop_front();
        return yes;
    }
    if (plan_.all_yes || !plan_.ask_terminal) return true;
    std::fflush(out_);
    for (;;) {
        std::fprintf(question_out_, "%s: %s (y/n)? ", caption.c_str(), text.c_str());
        std::fflush(question_out_);
        char buffer[64];
        if (!std::fgets(buffer, sizeof buffer, in_)) return true;  // input closed: go on
        char c = buffer[0];
        if (c == 'y' || c == 'Y') return true;
        if (c == 'n' || c == 'N') return false;
    }
}

Answer ConsolePrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    bool yes_no = kind == WindowKind::YesNo;
    bool yes = !yes_no || answer_yes_no(text, caption);
    std::string line = ">>> " + caption + ": " + text + " [" + (yes_no ? "はい/いいえ" : "ＯＫ") + "] " +
                       (yes_no ? (yes ? "はい" : "いいえ") : "ＯＫ");
    write_line(line, out_);
    std::fflush(out_);
    return yes ? Answer::Yes : Answer::No;
}

}  // namespace kanromo::cli
