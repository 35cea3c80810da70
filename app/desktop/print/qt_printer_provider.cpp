/*
 * Opens a fresh report printer on each call, clearing the previous failure reason first.
 */
#include "app/desktop/print/qt_printer_provider.h"

#include "app/desktop/print/qt_report_printer.h"

namespace kanromo::qtprint {

std::unique_ptr<Printer> QtPrinterProvider::default_printer() {
    failure_.clear();
    return QtReportPrinter::open(pdf_file_, &failure_);
}

}  // namespace kanromo::qtprint
