#include "programs/printing/qt_report_printer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/text/text_encoding.h"
#include "programs/printing/font_substitutes.h"
#include "programs/printing/report_sheet.h"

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

// Whether the PDF file open in `fd` ends as a whole PDF file does.
bool pdf_file_written_whole(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0) return false;
    // The end of the file: "startxref", the offset of the table, "%%EOF".
    char tail[256];
    off_t size = info.st_size;
    off_t from = size > static_cast<off_t>(sizeof tail) ? size - static_cast<off_t>(sizeof tail) : 0;
    ssize_t n = pread(fd, tail, static_cast<size_t>(size - from), from);
    if (n != size - from) return false;
    std::string end(tail, static_cast<size_t>(n));
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r')) end.pop_back();
    size_t mark = end.rfind("startxref");
    if (!end.ends_with("%%EOF") || mark == std::string::npos) return false;
    char* after = nullptr;
    long long table = std::strtoll(end.c_str() + mark + 9, &after, 10);
    if (after == end.c_str() + mark + 9 || table < 0 || table + 4 > size) return false;
    char word[4];
    return pread(fd, word, sizeof word, table) == static_cast<ssize_t>(sizeof word) &&
           std::string_view(word, sizeof word) == "xref";
}

}  // namespace

QPageLayout report_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::open(const QString& pdf_file, QString* why) {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<host::FileReplacement> replacement;
    if (pdf_file.isEmpty()) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (why) *why = QStringLiteral("通常使うプリンタがありません");
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        replacement = host::FileReplacement::open(QFile::encodeName(pdf_file).toStdString());
        if (!replacement) {
            if (why) *why = QStringLiteral("PDF ファイル「%1」を作れません: %2").arg(pdf_file, qt_error_string(errno));
            return nullptr;
        }
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QFile::decodeName(replacement->writing_path().c_str()));
    }
    printer->setDocName(QStringLiteral("管路網水理計算プログラム"));
    printer->setFullPage(false);
    printer->setPageLayout(report_page_layout());
    return std::unique_ptr<QtReportPrinter>(new QtReportPrinter(std::move(printer), std::move(replacement)));
}

QtReportPrinter::QtReportPrinter(std::unique_ptr<QPrinter> printer, std::unique_ptr<host::FileReplacement> pdf_file)
    : printer_(std::move(printer)),
      pdf_file_(std::move(pdf_file)),
      to_pdf_(pdf_file_ != nullptr),
      font_(program_font(kDefaultReportFont, kDefaultReportFontSize)),
      font_size_(kDefaultReportFontSize) {}

QtReportPrinter::~QtReportPrinter() {
    if (begun_ && !ended_) {
        // Never finished: nothing goes to the printer, and a PDF file is
        // given up with its replacement.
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
    ok = ok && printer_->printerState() != QPrinter::Error;
    return to_pdf_ ? finish_pdf_file(ok) : ok;
}

// Qt writes the PDF file without telling of a failed write (a full disk):
// the file is read back, and replaces the previous one only when it ends as
// a whole PDF file does, with the cross-reference table where its last
// lines say. A pipe or a device written in place cannot be read back.
bool QtReportPrinter::finish_pdf_file(bool painted) {
    if (!painted || (!pdf_file_->direct() && !pdf_file_written_whole(pdf_file_->descriptor()))) {
        pdf_file_->discard();
        return false;
    }
    return pdf_file_->commit();
}

}  // namespace kanromo::printing
