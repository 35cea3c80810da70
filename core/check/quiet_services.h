#pragma once
// The services of a run that does nothing outside itself: the run log shown
// nowhere, every prompt answered "はい" (no prompter), the report file kept
// in memory and thrown away, a printer that prints nothing. The readers of
// the data file run over them unchanged.

#include <memory>
#include <optional>
#include <string>

#include "core/model/services.h"

namespace kanromo {

class DiscardingFileSystem : public FileSystem {
public:
    std::optional<std::string> read_file(const std::string& path) override;
    std::unique_ptr<ReportFile> create_file(const std::string& path) override;
};

class DiscardingPrinters : public PrinterProvider {
public:
    std::unique_ptr<Printer> default_printer() override;
};

// The services of a quiet run; `files` and `printers` must outlive them.
Services quiet_services(DiscardingFileSystem& files, DiscardingPrinters& printers);

}  // namespace kanromo
