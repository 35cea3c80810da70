#pragma once
// The report printer through Qt: the system's default printer (CUPS on
// Linux) or a PDF file. One report line is one printed line on an A4
// landscape sheet (report_sheet.h); when a sheet is full the next line starts
// a new one, as a printer does, and after new_page the next line starts one.
//
// The sheets are drawn when the document ends, once its widest line is
// known: a line wider than the sheet at the report font's size makes the
// whole document's font smaller, so that every line stays inside the margins.
// For a printer the document is drawn into a PDF file that goes to the
// printer's CUPS queue as one job; a job the printing system does not take
// is a failure of end_document, with CUPS's answer in failure_reason().

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/model/services.h"
#include "programs/host/file_replacement.h"
#include "programs/host/print_module_entry.h"

class QPrinter;
class QTemporaryFile;

namespace kanromo::printing {

// The sheet: A4 landscape with the margins of report_sheet.h.
KANROMO_PRINT_MODULE_API QPageLayout report_page_layout();

class KANROMO_PRINT_MODULE_API QtReportPrinter final : public Printer {
public:
    // The document on the default printer (`pdf_file` empty) or in the PDF
    // file. nullptr, with the reason in `why`, when no printer is installed
    // or the file cannot be written. Needs a QGuiApplication.
    //
    // The PDF file replaces the previous one whole (file_replacement.h) when
    // the document ends and has been read back complete; a document that
    // fails or never ends leaves the previous file as it was.
    static std::unique_ptr<QtReportPrinter> open(const QString& pdf_file, QString* why);
    ~QtReportPrinter() override;

    void set_font(const std::string& name, double size) override;
    // Orientation 1 is portrait, 2 landscape; the logical page size and
    // origin have no use here (the sheet is laid out in cells and lines).
    void set_page_setup(int16_t orientation, float height, float width, float left, float top) override;
    bool print_line(const std::string& text) override;
    bool new_page() override;
    bool end_document() override;

    std::string failure_reason() const override { return failure_.toStdString(); }

    // Lines and cells that fit one sheet at the report font's size (known
    // once the document has begun, that is after the first line).
    int lines_per_sheet() const { return lines_per_sheet_; }
    int cells_per_line() const { return cells_per_line_; }
    // The point size the sheets were drawn in (after end_document): the
    // report font's, or less when the widest line needs it.
    double drawn_font_size() const { return drawn_font_size_; }

    // The printer's queue name, or the PDF file's full path.
    QString destination() const { return to_pdf_ ? pdf_target_ : queue_; }
    bool to_pdf() const { return to_pdf_; }

private:
    QtReportPrinter(std::unique_ptr<QPrinter> printer, std::unique_ptr<host::FileReplacement> pdf_file, QString queue,
                    std::unique_ptr<QTemporaryFile> spool_file);
    void begin();
    bool draw_document();
    void draw_line(QPainter& painter, const std::string& text, int line, double cell, double pitch, double ascent);
    bool finish_pdf_file(bool painted);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<host::FileReplacement> pdf_file_;
    // The printer's queue and the PDF file its job is drawn into.
    QString queue_;
    std::unique_ptr<QTemporaryFile> spool_file_;
    bool to_pdf_;
    QString pdf_target_;
    std::string font_name_;
    double font_size_;
    double drawn_font_size_ = 0;
    bool begun_ = false;
    bool ended_ = false;
    // The sheets of the document, line by line.
    std::vector<std::vector<std::string>> sheets_;
    int lines_per_sheet_ = 0;
    int cells_per_line_ = 0;
    bool break_pending_ = false;
    QString failure_;
};

}  // namespace kanromo::printing
