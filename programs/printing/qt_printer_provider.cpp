/*
 * Opens a fresh report printer on each request; failure() describes only the latest attempt.
 */
#include "programs/printing/qt_printer_provider.h"

#include "programs/printing/qt_report_printer.h"

namespace kanromo::printing {

std::unique_ptr<Printer> QtPrinterProvider::default_printer() {
    failure_.clear();
    return QtReportPrinter::open(pdf_file_, &failure_);
}

}  // namespace kanromo::printing
