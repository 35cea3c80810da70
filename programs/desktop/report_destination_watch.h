#pragma once
// Tells where the report of a run goes once its channel is open: the report
// file (its full path) or the printer (its name, or the PDF file). It stands
// between the run and the program's disk and printers and passes everything
// on unchanged.

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/model/services.h"

namespace kanromo::desktop {

class ReportDestinationWatch : public FileSystem, public PrinterProvider {
public:
    using Told = std::function<void(const QString& destination)>;

    ReportDestinationWatch(FileSystem* files, PrinterProvider* printers, Told told)
        : files_(files), printers_(printers), told_(std::move(told)) {}

    std::optional<std::string> read_file(const std::string& path) override { return files_->read_file(path); }
    std::unique_ptr<ReportFile> create_file(const std::string& path) override;
    std::unique_ptr<Printer> default_printer() override;

    // The line under the run log for a report file (or PDF file) and for a
    // printer.
    static QString file_destination(const QString& absolute_path);
    static QString printer_destination(const QString& printer);

private:
    FileSystem* files_;
    PrinterProvider* printers_;
    Told told_;
};

}  // namespace kanromo::desktop
