#include "programs/printing/qt_report_printer.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/text/text_encoding.h"
#include "programs/printing/cups_job.h"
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

// The cells a report line takes: a half-width character one, a full-width
// one two.
int line_cells(const std::string& text) {
    int cells = 0;
    size_t pos = 0;
    while (pos < text.size()) cells += code_point_cells(next_code_point(text, pos));
    return cells;
}

const QString kDocumentName = QStringLiteral("管路網水理計算プログラム");

}  // namespace

QPageLayout report_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMarginLeftMm, kMarginTopMm, kMarginRightMm, kMarginBottomMm),
                       QPageLayout::Millimeter);
}

std::unique_ptr<QtReportPrinter> QtReportPrinter::open(const QString& pdf_file, QString* why) {
    std::unique_ptr<host::FileReplacement> replacement;
    std::unique_ptr<QTemporaryFile> spool;
    QString queue;
    QString target;
    if (pdf_file.isEmpty()) {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            if (why) *why = QStringLiteral("通常使うプリンタがありません");
            return nullptr;
        }
        queue = info.printerName();
        spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/kanromo-job-XXXXXX.pdf"));
        if (!spool->open()) {
            if (why) *why = QStringLiteral("印刷用の一時ファイルを作れません: %1").arg(spool->errorString());
            return nullptr;
        }
        target = spool->fileName();
    } else {
        replacement = host::FileReplacement::open(QFile::encodeName(pdf_file).toStdString());
        if (!replacement) {
            if (why) *why = QStringLiteral("PDF ファイル「%1」を作れません: %2").arg(pdf_file, qt_error_string(errno));
            return nullptr;
        }
        target = QFile::decodeName(replacement->writing_path().c_str());
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(target);
    printer->setDocName(kDocumentName);
    printer->setFullPage(false);
    printer->setPageLayout(report_page_layout());
    std::unique_ptr<QtReportPrinter> report_printer(
        new QtReportPrinter(std::move(printer), std::move(replacement), std::move(queue), std::move(spool)));
    if (!pdf_file.isEmpty()) report_printer->pdf_target_ = QFileInfo(pdf_file).absoluteFilePath();
    return report_printer;
}

QtReportPrinter::QtReportPrinter(std::unique_ptr<QPrinter> printer, std::unique_ptr<host::FileReplacement> pdf_file,
                                 QString queue, std::unique_ptr<QTemporaryFile> spool_file)
    : printer_(std::move(printer)),
      pdf_file_(std::move(pdf_file)),
      queue_(std::move(queue)),
      spool_file_(std::move(spool_file)),
      to_pdf_(pdf_file_ != nullptr),
      font_name_(kDefaultReportFont),
      font_size_(kDefaultReportFontSize) {}

// A document that never ended leaves no job, and a PDF file is given up with
// its replacement.
QtReportPrinter::~QtReportPrinter() = default;

void QtReportPrinter::set_font(const std::string& name, double size) {
    font_name_ = name;
    font_size_ = size;
}

void QtReportPrinter::set_page_setup(int16_t orientation, float, float, float, float) {
    if (begun_) return;
    printer_->setPageOrientation(orientation == 1 ? QPageLayout::Portrait : QPageLayout::Landscape);
}

void QtReportPrinter::begin() {
    if (begun_) return;
    begun_ = true;
    QRectF area = printer_->pageLayout().paintRectPoints();
    // A small tolerance: the page size in points is rounded.
    lines_per_sheet_ =
        std::max(1, static_cast<int>(std::floor(area.height() / (font_size_ * kLinePerFontSize) + 1e-3)));
    cells_per_line_ = static_cast<int>(std::floor(area.width() / (font_size_ * kCellPerFontSize) + 1e-3));
}

bool QtReportPrinter::print_line(const std::string& text) {
    if (ended_) return false;
    begin();
    if (sheets_.empty() || break_pending_ || static_cast<int>(sheets_.back().size()) == lines_per_sheet_) {
        sheets_.emplace_back();
        break_pending_ = false;
    }
    sheets_.back().push_back(text);
    return true;
}

bool QtReportPrinter::new_page() {
    // The sheet is fed when the next line comes: a page break at the end of
    // the report, or on a sheet with nothing on it, feeds no empty sheet.
    if (ended_) return false;
    begin();
    if (!sheets_.empty() && !sheets_.back().empty()) break_pending_ = true;
    return true;
}

void QtReportPrinter::draw_line(QPainter& painter, const std::string& text, int line, double cell, double pitch,
                                double ascent) {
    // Runs of characters between half-width spaces are drawn at the cell
    // where they start; within a run the font's advances keep the cells.
    double top = line * pitch;
    int at = 0;
    int run_cell = 0;
    QString run;
    auto flush = [&] {
        if (!run.isEmpty()) painter.drawText(QPointF(run_cell * cell, top + ascent), run);
        run.clear();
    };
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = next_code_point(text, pos);
        if (cp == U' ') {
            flush();
            ++at;
            continue;
        }
        if (run.isEmpty()) run_cell = at;
        run += printable(cp);
        at += code_point_cells(cp);
    }
    flush();
}

bool QtReportPrinter::draw_document() {
    begin();
    // The font size from the widest line: a line wider than the sheet
    // holds at the report font's size gets a smaller font for the whole
    // document, with the cells scaled alike; the lines keep their pitch.
    int widest = 0;
    for (const auto& sheet : sheets_)
        for (const std::string& line : sheet) widest = std::max(widest, line_cells(line));
    double width = printer_->pageLayout().paintRectPoints().width();
    drawn_font_size_ = font_size_;
    if (widest > 0 && widest * font_size_ * kCellPerFontSize > width)
        drawn_font_size_ = width / (widest * kCellPerFontSize);
    QPainter painter;
    if (!painter.begin(printer_.get())) return false;
    QFont font = program_font(font_name_.c_str(), drawn_font_size_);
    painter.setFont(font);
    double units_per_point = printer_->resolution() / 72.0;
    double cell = drawn_font_size_ * kCellPerFontSize * units_per_point;
    double pitch = font_size_ * kLinePerFontSize * units_per_point;
    double ascent = QFontMetricsF(font, printer_.get()).ascent();
    for (size_t s = 0; s < sheets_.size(); ++s) {
        if (s > 0 && !printer_->newPage()) {
            painter.end();
            return false;
        }
        for (size_t l = 0; l < sheets_[s].size(); ++l)
            draw_line(painter, sheets_[s][l], static_cast<int>(l), cell, pitch, ascent);
    }
    return painter.end() && printer_->printerState() != QPrinter::Error;
}

bool QtReportPrinter::end_document() {
    if (ended_) return false;
    ended_ = true;
    if (!to_pdf_) {
        // Nothing was printed: the printer gets no job.
        if (sheets_.empty()) return true;
        if (!draw_document()) {
            failure_ = QStringLiteral("印刷する PDF を作れません");
            return false;
        }
        return submit_cups_job(queue_, spool_file_->fileName(), kDocumentName, &failure_);
    }
    // A PDF file is written even with nothing printed (one empty sheet),
    // since the user asked for the file.
    return finish_pdf_file(draw_document());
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
