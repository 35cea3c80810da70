#pragma once
// The report printer through Qt: the system's default printer (CUPS on
// Linux) or a PDF file. One report line is one printed line on an A4
// landscape sheet (report_sheet.h); when a sheet is full the next line starts
// a new one, as a printer does, and after new_page the next line starts one.

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>
#include <string>

#include "core/model/services.h"
#include "programs/host/file_replacement.h"
#include "programs/host/print_module_entry.h"

class QPrinter;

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

    // Lines and cells that fit one sheet (known once the document has begun,
    // that is after the first line).
    int lines_per_sheet() const { return lines_per_sheet_; }
    int cells_per_line() const { return cells_per_line_; }

private:
    QtReportPrinter(std::unique_ptr<QPrinter> printer, std::unique_ptr<host::FileReplacement> pdf_file);
    bool begin();
    void draw_line(const std::string& text);
    bool finish_pdf_file(bool painted);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<host::FileReplacement> pdf_file_;
    bool to_pdf_;
    QPainter painter_;
    QFont font_;
    double font_size_;
    bool begun_ = false;
    bool ended_ = false;
    // Device units of one cell and one line, the baseline below a line's
    // top, and the line of the sheet that comes next.
    double cell_ = 0;
    double pitch_ = 0;
    double ascent_ = 0;
    int lines_per_sheet_ = 0;
    int cells_per_line_ = 0;
    int next_line_ = 0;
    bool break_pending_ = false;
};

}  // namespace kanromo::printing
