#include "programs/web/web_services.h"

#include <cstddef>

#include "core/model/data_file.h"
#include "programs/host/prompt_line.h"
#include "programs/web/host_bridge.h"

namespace kanromo::web {

namespace {

// The report's lines go to the host in pieces of 1 MiB: a call to the host
// per line would cost more than the line, and the host writes or hands on
// each piece whole. A failure is told at the write
// that hands the piece over, or at the closing, as the command line's
// buffered file tells it.
class HostReportFile : public ReportFile {
public:
    bool write(const std::string& bytes) override {
        pending_ += bytes;
        return pending_.size() < kPieceBytes || hand_over();
    }
    bool close() override {
        const bool written = hand_over();
        return host_close_report() && written;
    }

private:
    static constexpr std::size_t kPieceBytes = 1 << 20;

    bool hand_over() {
        if (pending_.empty()) return true;
        const bool written = host_write_report(pending_);
        pending_.clear();
        return written;
    }

    std::string pending_;
};

class HostPrinter : public Printer {
public:
    void set_font(const std::string& name, double size) override { host_printer_font(name, size); }
    // The page lays the sheets out in landscape itself (printed_sheets.js).
    void set_page_setup(int16_t, float, float, float, float) override {}
    bool print_line(const std::string& text) override { return host_print_line(text); }
    bool new_page() override { return host_new_page(); }
    bool end_document() override { return host_end_document(); }
};

}  // namespace

// The page runs the engine in a worker, so a long run never holds the
// page: the lines go to the host as they are logged.
void HostLog::line_logged(const RunLog&, const std::string& text, bool) { host_log_line(text); }

Answer HostPrompter::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    const bool yes = host_ask(text, static_cast<int>(kind), caption) || kind != WindowKind::YesNo;
    const Answer answer = yes ? Answer::Yes : Answer::No;
    host_log_line(host::prompt_line(text, kind, caption, answer));
    return answer;
}

std::string HostClock::time_of_day() { return host_time_of_day(); }

std::optional<std::string> HostFiles::read_file(const std::string& path) {
    std::string bytes;
    if (!host_read_data_file(path, bytes)) return std::nullopt;
    if (bytes.size() > kMaxDataFileBytes + 1) bytes.resize(kMaxDataFileBytes + 1);
    return bytes;
}

std::unique_ptr<ReportFile> HostFiles::create_file(const std::string& path) {
    if (!host_create_report(path)) return nullptr;
    return std::make_unique<HostReportFile>();
}

std::unique_ptr<Printer> HostPrinters::default_printer() {
    if (!host_open_printer()) return nullptr;
    return std::make_unique<HostPrinter>();
}

}  // namespace kanromo::web
