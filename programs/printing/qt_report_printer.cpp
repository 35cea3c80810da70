#include "programs/printing/qt_report_printer.h"

#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "programs/printing/font_substitutes.h"
#include "programs/printing/report_sheet.h"
#include "core/text/text_encoding.h"

namespace kanromo::printing {

namespace {

// A character the report file cannot hold is written there as "?" (one
// cell); the printed report shows the same.
QString printable(char32_t cp) {
    std::string utf8;
    append_utf8(utf8, cp);
    if (cp != U'?' && encode_cp932(utf8) == "?") return QStringLiteral("?");
    return QString::fromStdString(utf8);
}

}  // namespace

QPageLayout report_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::open(const QString& pdf_file, QString* why) {
    std::unique_ptr<QPrinter> printer;
    if (pdf_file.isEmpty()) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (why) *why = QStringLiteral("通常使うプリンタがありません");
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        QFile probe(pdf_file);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (why) *why = QStringLiteral("PDF ファイル「%1」を作れません: %2").arg(pdf_file, probe.errorString());
            return nullptr;
        }
        probe.close();
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf_file);
    }
    printer->setDocName(QStringLiteral("管路網水理計算プログラム"));
    printer->setFullPage(false);
    printer->setPageLayout(report_page_layout());
    return std::unique_ptr<QtReportPrinter>(new QtReportPrinter(std::move(printer), !pdf_file.isEmpty()));
}

QtReportPrinter::QtReportPrinter(std::unique_ptr<QPrinter> printer, bool to_pdf)
    : printer_(std::move(printer)),
      to_pdf_(to_pdf),
      font_(program_font(kDefaultReportFont, kDefaultReportFontSize)),
      font_size_(kDefaultReportFontSize) {}

QtReportPrinter::~QtReportPrinter() {
    if (begun_ && !ended_) {
        // Never finished: nothing goes to the printer.
        printer_->abort();
        painter_.end();
    }
}

void QtReportPrinter::set_font(const std::string& name, double size) {
    font_ = program_font(name.c_str(), size);
    font_size_ = size;
    if (begun_) painter_.setFont(font_);
}

void QtReportPrinter::set_page_setup(int16_t orientation, float, float, float, float) {
    if (begun_) return;
    printer_->setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool QtReportPrinter::begin() {
    if (begun_) return !ended_;
    begun_ = true;
    if (!painter_.begin(printer_.get())) {
        ended_ = true;
        return false;
    }
    painter_.setFont(font_);
    double units_per_point = printer_->resolution() / 72.0;
    cell_ = font_size_ * kCellPerFontSize * units_per_point;
    pitch_ = font_size_ * kLinePerFontSize * units_per_point;
    ascent_ = QFontMetricsF(font_, printer_.get()).ascent();
    // A small tolerance: the page size in device units is rounded.
    lines_per_sheet_ = static_cast<int>(std::floor(printer_->height() / pitch_ + 1e-3));
    cells_per_line_ = static_cast<int>(std::floor(printer_->width() / cell_ + 1e-3));
    if (lines_per_sheet_ < 1) lines_per_sheet_ = 1;
    return true;
}

void QtReportPrinter::draw_line(const std::string& text) {
    // Runs of characters between half-width spaces are drawn at the cell
    // where they start; within a run the font's advances keep the cells.
    double top = next_line_ * pitch_;
    int cell = 0;
    int run_cell = 0;
    QString run;
    auto flush = [&] {
        if (!run.isEmpty()) painter_.drawText(QPointF(run_cell * cell_, top + ascent_), run);
        run.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = next_code_point(text, pos);
        if (cp == U' ') {
            flush();
            ++cell;
            continue;
        }
        if (run.isEmpty()) run_cell = cell;
        run += printable(cp);
        cell += code_point_cells(cp);
    }
    flush();
}

bool QtReportPrinter::print_line(const std::string& text) {
    if (!begin()) return false;
    if (break_pending_ || next_line_ == lines_per_sheet_) {
        if (!printer_->newPage()) return false;
        break_pending_ = false;
        next_line_ = 0;
    }
    draw_line(text);
    ++next_line_;
    return printer_->printerState() != QPrinter::Error;
}

bool QtReportPrinter::new_page() {
    // The sheet is fed when the next line comes: a page break at the end of
    // the report, or on a sheet with nothing on it, feeds no empty sheet.
    if (!begin()) return false;
    if (next_line_ > 0) break_pending_ = true;
    return true;
}

bool QtReportPrinter::end_document() {
    if (ended_) return false;
    if (!begun_) {
        // Nothing was printed: a printer gets no job; a PDF file is still
        // written (one empty sheet), since the user asked for the file.
        if (!to_pdf_) {
            ended_ = true;
            return true;
        }
        if (!begin()) return false;
    }
    ended_ = true;
    bool ok = painter_.end();
    return ok && printer_->printerState() != QPrinter::Error;
}

}  // namespace kanromo::printing
