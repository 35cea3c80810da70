#pragma once
// Runs whole calculations in memory: the data file comes from a string, the
// report file goes to memory, the clock is fixed and the prompts are answered
// from a script.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/model/run_context.h"
#include "core/model/services.h"

namespace kanromo::test {

class MemoryFileSystem : public FileSystem {
public:
    std::map<std::string, std::string> files;    // data files by path
    std::map<std::string, std::string> written;  // report files by path (bytes)
    std::map<std::string, bool> closed;
    bool fail_create = false;
    long long fail_write_after = -1;  // writes allowed before a failure
    bool fail_close = false;

    std::optional<std::string> read_file(const std::string& path) override;
    std::unique_ptr<ReportFile> create_file(const std::string& path) override;
};

struct PrintedPage {
    std::vector<std::string> lines;
};

class MemoryPrinter;

class MemoryPrinters : public PrinterProvider {
public:
    bool installed = true;
    std::vector<std::vector<std::string>> pages{{}};
    bool ended = false;
    std::string font;
    std::unique_ptr<Printer> default_printer() override;
};

class FixedClock : public Clock {
public:
    std::string time = "12:34:56";
    std::string time_of_day() override { return time; }
};

struct Prompt {
    std::string text;
    WindowKind kind;
    std::string caption;
    Answer answer;
};

class ScriptedPrompter : public Prompter {
public:
    std::deque<Answer> answers;  // for the Yes/No windows; none left = はい
    std::vector<Prompt> shown;
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;
};

// Every logged line in order (not limited to the 80 of the window).
class RecordingLog : public RunLogView {
public:
    std::vector<std::string> lines;
    void line_logged(const RunLog&, const std::string& text, bool) override { lines.push_back(text); }
};

// One calculation of a data file given as text (UTF-8).
struct Calculation {
    MemoryFileSystem files;
    MemoryPrinters printers;
    FixedClock clock;
    ScriptedPrompter prompter;
    RecordingLog log;
    std::unique_ptr<RunContext> ctx;
    RunOutcome outcome = RunOutcome::Finished;

    explicit Calculation(const std::string& data, std::deque<Answer> answers = {});
    // Runs with the data file stored under "KGA.DAT".
    RunOutcome start();

    // The report file decoded from CP932 into UTF-8 lines (without CR LF).
    std::vector<std::string> report_lines() const;
    bool report_written() const;
    // Lines logged from the first line equal to `from` (inclusive).
    std::vector<std::string> log_from(const std::string& from) const;
    // The error detail line, or "" when none was logged.
    std::string error_detail() const;
};

// Joins lines with CR LF into a data file text.
std::string crlf(const std::vector<std::string>& lines);

}  // namespace kanromo::test
