#pragma once
// The printer of the command-line program: the printing module
// libkanromo_qtprint.so (Qt), loaded only when a report goes to the printer
// or to a PDF file. Without the module (or without Qt) there is no printer,
// and the run ends through the error exit.

#include <cstdio>
#include <string>

#include "core/model/services.h"
#include "core/profile/drawing.h"

namespace kanromo::host {

class PrintModuleProvider : public PrinterProvider {
public:
    // `pdf_file` empty: the system's default printer.
    PrintModuleProvider(std::string pdf_file, std::FILE* err) : pdf_file_(std::move(pdf_file)), err_(err) {}
    std::unique_ptr<Printer> default_printer() override;

private:
    std::string pdf_file_;
    std::FILE* err_;
};

// Paints the profile drawings into the PDF file through the printing
// module, loaded now. false, with the reason written to `err`, when the
// module is missing or the file cannot be written.
bool draw_profile_through_module(const profile::Document& document, const std::string& pdf_file, std::FILE* err);

}  // namespace kanromo::host
