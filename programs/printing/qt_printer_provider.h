#pragma once
// The printers of a Qt program: the system's default printer, or a PDF file
// when one is named.

#include <QString>

#include "core/model/services.h"
#include "programs/host/print_module_entry.h"

namespace kanromo::printing {

class KANROMO_PRINT_MODULE_API QtPrinterProvider : public PrinterProvider {
public:
    explicit QtPrinterProvider(QString pdf_file = {}) : pdf_file_(std::move(pdf_file)) {}
    std::unique_ptr<Printer> default_printer() override;
    // Why the last default_printer() gave nothing.
    const QString& failure() const { return failure_; }

private:
    QString pdf_file_;
    QString failure_;
};

}  // namespace kanromo::printing
