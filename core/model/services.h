#pragma once
// What a run needs from the program around it, behind small interfaces: the
// desktop program, the command line and the tests each plug in their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kanromo {

class RunLog;
struct RunStatistics;

// Shows the run log. Called after every logged line.
class RunLogView {
public:
    virtual ~RunLogView() = default;
    // `text` has just been appended; `dropped_oldest` tells whether the
    // oldest line was removed first (the list holds at most 80 lines).
    virtual void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) = 0;
};

// The kinds of the message window, by their historical numbers: one button
// "ＯＫ" (0), or the buttons "はい" and "いいえ" (4).
enum class WindowKind : int16_t { Ok = 0, YesNo = 4 };

// The button pressed in the message window, by its historical number: the
// left button "はい" or "ＯＫ" (6), the right button "いいえ" (7). None (0) is
// the value before any window was answered.
enum class Answer : int16_t { None = 0, Yes = 6, No = 7 };

// Shows the modal message window and returns the button pressed.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) = 0;
};

// The time of day as "HH:MM:SS" (24 hours, zero-padded).
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::string time_of_day() = 0;
};

// The printer of the reports.
class Printer {
public:
    virtual ~Printer() = default;
    // Font and page set-up of the report: landscape (2), a logical page 45
    // units high and 120 wide with its origin at 0, 0.
    virtual void set_font(const std::string& name, double size) = 0;
    virtual void set_page_setup(int16_t orientation, float height, float width, float left, float top) = 0;
    // Each returns false on a failure of the printer.
    virtual bool print_line(const std::string& text) = 0;
    virtual bool new_page() = 0;
    virtual bool end_document() = 0;
    // After a failure: what the printing system answered, when it said
    // anything.
    virtual std::string failure_reason() const { return {}; }
};

// Where the run's files live: the data file it reads and the report text
// file it writes.
class ReportFile {
public:
    virtual ~ReportFile() = default;
    virtual bool write(const std::string& bytes) = 0;
    virtual bool close() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The bytes of the file, or nothing when it cannot be read.
    virtual std::optional<std::string> read_file(const std::string& path) = 0;
    // Creates (or empties) the file for writing; nullptr when that fails.
    virtual std::unique_ptr<ReportFile> create_file(const std::string& path) = 0;
};

class PrinterProvider {
public:
    virtual ~PrinterProvider() = default;
    // The system's default printer, ready for a document; nullptr when there
    // is none.
    virtual std::unique_ptr<Printer> default_printer() = 0;
};

// Lets the window repaint once during a run.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void process_events() = 0;
};

struct RunContext;

// Told of every computed case while its tables still hold the results: after
// the case's reports, before its tables are released. The exports and the
// profile drawings collect what they need here; the run itself never depends
// on what an observer does.
class CaseObserver {
public:
    virtual ~CaseObserver() = default;
    // The case is `ctx.model.current_case`; `ctx.model.diameters_fixed` tells
    // the design pass from the final pass.
    virtual void case_computed(const RunContext& ctx) = 0;
};

struct Services {
    RunLogView* log_view = nullptr;
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    FileSystem* files = nullptr;
    PrinterProvider* printers = nullptr;
    EventPump* events = nullptr;
    // Phase times and counters of the run, for the benchmark; none by default.
    RunStatistics* statistics = nullptr;
    // Collects every computed case for the exports; none by default.
    CaseObserver* case_observer = nullptr;
};

}  // namespace kanromo
