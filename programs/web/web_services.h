#pragma once
// The services of a run inside the WebAssembly module: each hands its work
// to the JavaScript host (host_bridge.h), the page in the browser or the
// Node entry. The run log is written as the command line writes it, every
// answered message window as one ">>> " line.

#include "core/model/services.h"

namespace kanromo::web {

class HostLog : public RunLogView {
public:
    void line_logged(const RunLog& log, const std::string& text, bool dropped_oldest) override;
};

class HostPrompter : public Prompter {
public:
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;
};

class HostClock : public Clock {
public:
    std::string time_of_day() override;
};

// The data file as the host reads it (up to one byte beyond the limit of a
// data file), the report file as the host keeps it.
class HostFiles : public FileSystem {
public:
    std::optional<std::string> read_file(const std::string& path) override;
    std::unique_ptr<ReportFile> create_file(const std::string& path) override;
};

// The printer of the host: the page shows the printed sheets; the Node
// entry has none.
class HostPrinters : public PrinterProvider {
public:
    std::unique_ptr<Printer> default_printer() override;
};

}  // namespace kanromo::web
