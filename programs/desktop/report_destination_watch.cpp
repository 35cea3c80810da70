/*
 * Opens report channels through the wrapped disk and printer provider and, only when one opens,
 * hands the callback a line naming where the report goes.
 */
#include "programs/desktop/report_destination_watch.h"

#include <QDir>
#include <QFileInfo>

#include "programs/printing/qt_report_printer.h"

namespace kanromo::desktop {

QString ReportDestinationWatch::file_destination(const QString& absolute_path) {
    return QStringLiteral("結果の出力先: ") + QDir::toNativeSeparators(absolute_path);
}

QString ReportDestinationWatch::printer_destination(const QString& printer) {
    return QStringLiteral("結果の出力先: プリンタ ") + printer;
}

std::unique_ptr<ReportFile> ReportDestinationWatch::create_file(const std::string& path) {
    std::unique_ptr<ReportFile> file = files_->create_file(path);
    // A relative path is made absolute against the current folder before it is shown.
    if (file) told_(file_destination(QFileInfo(QString::fromStdString(path)).absoluteFilePath()));
    return file;
}

std::unique_ptr<Printer> ReportDestinationWatch::default_printer() {
    if (!printers_) return nullptr;
    std::unique_ptr<Printer> printer = printers_->default_printer();
    auto* qt_printer = dynamic_cast<printing::QtReportPrinter*>(printer.get());
    // A Qt printer writing PDF is named as a file, any other Qt printer by its destination, and a
    // printer that is not a Qt one with an empty name.
    if (qt_printer && qt_printer->to_pdf())
        told_(file_destination(qt_printer->destination()));
    else if (qt_printer)
        told_(printer_destination(qt_printer->destination()));
    else if (printer)
        told_(printer_destination(QString()));
    return printer;
}

}  // namespace kanromo::desktop
