#include "core/check/quiet_services.h"

namespace kanromo {

namespace {

class DiscardedReport : public ReportFile {
public:
    bool write(const std::string&) override { return true; }
    bool close() override { return true; }
};

class SilentPrinter : public Printer {
public:
    void set_font(const std::string&, double) override {}
    void set_page_setup(int16_t, float, float, float, float) override {}
    bool print_line(const std::string&) override { return true; }
    bool new_page() override { return true; }
    bool end_document() override { return true; }
};

}  // namespace

// Every path reads as absent, whatever it names.
std::optional<std::string> DiscardingFileSystem::read_file(const std::string&) { return std::nullopt; }

std::unique_ptr<ReportFile> DiscardingFileSystem::create_file(const std::string&) {
    return std::make_unique<DiscardedReport>();
}

std::unique_ptr<Printer> DiscardingPrinters::default_printer() { return std::make_unique<SilentPrinter>(); }

Services quiet_services(DiscardingFileSystem& files, DiscardingPrinters& printers) {
    Services s;
    s.files = &files;
    s.printers = &printers;
    return s;
}

}  // namespace kanromo
