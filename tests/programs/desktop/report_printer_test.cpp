// The report printer through Qt, printing to a PDF file: sheets, lines,
// columns and page breaks read back from the PDF.

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <string>
#include <vector>

#include "core/text/text_encoding.h"
#include "programs/printing/font_substitutes.h"
#include "programs/printing/qt_report_printer.h"
#include "programs/printing/report_sheet.h"
#include "tests/programs/desktop/pdf_words.h"

using kanromo::desktop::test::comparable;
using kanromo::desktop::test::page_lines;
using kanromo::desktop::test::PdfPage;
using kanromo::desktop::test::read_pdf_words;
using kanromo::desktop::test::SheetGrid;
using kanromo::printing::QtReportPrinter;

namespace {

// The grid of a sheet printed with the 12 point report font.
SheetGrid report_grid() {
    using namespace kanromo::printing;
    // The grid's origin is the top left corner of the report page layout's paint rectangle in
    // points; a cell and a line pitch scale with the 12 point font, so a word's cell is its
    // distance from the left edge divided by 12 times kCellPerFontSize.
    QPointF origin = report_page_layout().paintRectPoints().topLeft();
    return {origin.x(), origin.y(), 12 * kCellPerFontSize, 12 * kLinePerFontSize};
}

// A command for the printer: a line, or a page break (std::nullopt).
using Command = std::optional<std::string>;

std::unique_ptr<QtReportPrinter> open_pdf(const QString& file) {
    QString why;
    // On failure the reason in `why` is dropped and a null printer comes back, so callers check
    // the pointer.
    auto printer = QtReportPrinter::open(file, &why);
    if (printer) {
        // As the report channel sets it up.
        printer->set_font("ＭＳ 明朝", 12);
        printer->set_page_setup(2, 45.0f, 120.0f, 0.0f, 0.0f);
    }
    return printer;
}

// The lines of a sheet as printed, read back, with trailing empty lines
// dropped.
QStringList sheet(const PdfPage& page, QStringList* faults) {
    // Page_lines uses its default tolerance of 0.1 points. Leading empty lines stay, so a line's
    // index still matches the line it was printed on.
    QStringList lines = page_lines(page, report_grid(), faults);
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

// The number is right-aligned in three characters: line_of(47, "続き") gives " 47 続き".
QString line_of(int n, const char* text) { return QStringLiteral("%1 %2").arg(n, 3).arg(QString::fromUtf8(text)); }

}  // namespace

class ReportPrinterTest : public QObject {
    Q_OBJECT
private:
    // The one temporary folder is shared by every test slot, so each slot writes a PDF of its own
    // name.
    QTemporaryDir dir_;
    QString pdf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // A command of std::nullopt calls new_page, any other prints its text. Any failure (open, a
    // line, a page break or ending the document) gives an empty vector, so the caller's page count
    // check fails.
    std::vector<PdfPage> print(const char* name, const std::vector<Command>& commands) {
        auto printer = open_pdf(pdf(name));
        if (!printer) return {};
        for (const Command& c : commands) {
            bool ok = c ? printer->print_line(*c) : printer->new_page();
            if (!ok) return {};
        }
        if (!printer->end_document()) return {};
        return read_pdf_words(pdf(name));
    }

private slots:
    void initTestCase() {
        // Font substitutions are installed before any slot asks for a font; a skip here skips
        // every slot of the class.
        kanromo::printing::install_font_substitutions();
        if (!kanromo::desktop::test::have_pdftotext()) QSKIP("pdftotext (poppler-utils) is not installed");
        QVERIFY(dir_.isValid());
    }

    // Each full-width character, including the full-width space, must advance exactly two
    // half-width cells, and half-width katakana one, as the report's column layout assumes.
    void report_font_is_dual_width_ipa_mincho() {
        QFont font = kanromo::printing::program_font("ＭＳ 明朝", 12);
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("IPAMincho"));
        QFontMetricsF metrics(font);
        double half = metrics.horizontalAdvance(QStringLiteral("A"));
        QVERIFY(half > 0);
        for (const char* full : {"節", "　", "［", "ア", "１"})
            QCOMPARE(metrics.horizontalAdvance(QString::fromUtf8(full)), 2 * half);
        for (const char* one : {"0", "*", "ｼ", "."}) QCOMPARE(metrics.horizontalAdvance(QString::fromUtf8(one)), half);
    }

    void a_sheet_holds_46_lines_of_130_cells() {
        auto printer = open_pdf(pdf("size.pdf"));
        QVERIFY(printer);
        // One line is printed before the sheet's size is asked for.
        QVERIFY(printer->print_line("x"));
        QVERIFY2(printer->lines_per_sheet() >= 46, qPrintable(QString::number(printer->lines_per_sheet())));
        QVERIFY2(printer->cells_per_line() >= 130, qPrintable(QString::number(printer->cells_per_line())));
        QVERIFY(printer->end_document());
    }

    void lines_and_columns_stand_where_the_report_puts_them() {
        // Half-width and full-width text at known cells, a line of 130
        // cells (the widest report line), and a line that starts deep in the
        // sheet.
        std::vector<std::string> lines = {
            "",
            "     ********** 口　径　検　討　用 ********** 事業名 : 東原地区",
            "                                          代かき３日目",
            " 節     点       口径       水頭",
            " 1      2       300    15.34",
            std::string(65, '*') +
                "１２３４５６７８９０"
                "ABCDEFGHIJ"
                "ｱｲｳｴｵｶｷｸｹｺ"
                "1234567890123456789012345",
            std::string(100, ' ') + "［管 路 デ - タ］ end",
        };
        // Each string becomes an engaged Command, so no page break is sent.
        std::vector<Command> commands(lines.begin(), lines.end());
        std::vector<PdfPage> pages = print("columns.pdf", commands);
        QCOMPARE(pages.size(), size_t(1));
        QVERIFY(pages[0].width > pages[0].height);
        QStringList faults;
        QStringList printed = sheet(pages[0], &faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QStringList expected;
        // The expected lines pass through comparable, which turns full-width spaces into pairs of
        // half-width ones and drops trailing spaces; the opening empty line stays empty.
        for (const std::string& l : lines) expected.append(comparable(QString::fromStdString(l)));
        QCOMPARE(printed, expected);
    }

    void a_line_wider_than_the_sheet_makes_the_font_smaller_and_stays_inside() {
        // A row of the water-by-days table with two-digit node names and
        // full-width soil names: 135 cells, more than a sheet holds at 12
        // points inside its margins.
        std::string row = " 12  砂壌土";
        const std::string entry = "   12.345 砂壌土";
        while (kanromo::cell_width(row) + kanromo::cell_width(entry) <= 132) row += entry;
        row += std::string(static_cast<size_t>(132 - kanromo::cell_width(row)), ' ') + "end";
        QCOMPARE(kanromo::cell_width(row), 135);
        std::vector<Command> commands = {std::string("     ********** 水　量　日　表 **********"), row, std::nullopt,
                                         row};
        auto printer = open_pdf(pdf("wide.pdf"));
        QVERIFY(printer);
        for (const Command& c : commands) QVERIFY(c ? printer->print_line(*c) : printer->new_page());
        QVERIFY(printer->cells_per_line() < 135);
        QVERIFY(printer->end_document());
        // The font size actually drawn is read after the document has ended.
        QVERIFY(printer->drawn_font_size() < 12);
        std::vector<PdfPage> pages = read_pdf_words(pdf("wide.pdf"));
        QCOMPARE(pages.size(), size_t(2));
        // Five millimetres is 5 × 72 / 25.4 ≈ 14.17 points; every word must stand at least that
        // far inside each edge of the sheet.
        const double five_mm = 5 * 72 / 25.4;
        for (size_t p = 0; p < pages.size(); ++p) {
            const PdfPage& page = pages[p];
            QVERIFY(!page.words.empty());
            for (const auto& w : page.words) {
                QVERIFY2(w.x_min >= five_mm && w.y_min >= five_mm && w.x_max <= page.width - five_mm &&
                             w.y_max <= page.height - five_mm,
                         qPrintable(QStringLiteral("%1 at %2..%3 on a sheet %4 wide")
                                        .arg(w.text)
                                        .arg(w.x_min)
                                        .arg(w.x_max)
                                        .arg(page.width)));
            }
            // Still read back in the report's columns, on the smaller grid.
            using namespace kanromo::printing;
            QPointF origin = report_page_layout().paintRectPoints().topLeft();
            double size = printer->drawn_font_size();
            // Only the cell width follows the smaller font; the line pitch stays at its 12 point
            // value.
            SheetGrid grid{origin.x(), origin.y(), size * kCellPerFontSize, 12 * kLinePerFontSize};
            QStringList faults;
            QStringList printed = page_lines(page, grid, &faults);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            QCOMPARE(printed.value(p == 0 ? 1 : 0), comparable(QString::fromStdString(row)));
        }
        // The widest line ends at the right margin.
        double right = 0;
        // The second page holds only the row, so its rightmost word is the row's "end", which must
        // reach the paint rectangle's right edge within one point.
        for (const auto& w : pages[1].words) right = std::max(right, w.x_max);
        QVERIFY2(std::abs(right - kanromo::printing::report_page_layout().paintRect(QPageLayout::Point).right()) < 1.0,
                 qPrintable(QString::number(right)));
    }

    void a_full_sheet_goes_on_by_itself_and_new_page_starts_one() {
        // 46 lines fill a sheet; a page break after a full sheet, a second
        // page break and one at the end give no empty sheet; 50 lines run
        // over onto a second sheet by themselves.
        std::vector<Command> commands = {std::nullopt};
        for (int i = 1; i <= 46; ++i) commands.push_back(line_of(i, "一枚目").toStdString());
        commands.push_back(std::nullopt);
        for (int i = 1; i <= 3; ++i) commands.push_back(line_of(i, "二枚目").toStdString());
        commands.push_back(std::nullopt);
        commands.push_back(std::nullopt);
        for (int i = 1; i <= 50; ++i) commands.push_back(line_of(i, "続き").toStdString());
        commands.push_back(std::nullopt);
        std::vector<PdfPage> pages = print("sheets.pdf", commands);
        QCOMPARE(pages.size(), size_t(4));
        const int expected_lines[] = {46, 3, 46, 4};
        const char* words[] = {"一枚目", "二枚目", "続き", "続き"};
        const int first[] = {1, 1, 1, 47};
        for (size_t p = 0; p < pages.size(); ++p) {
            QVERIFY(pages[p].width > pages[p].height);
            QStringList faults;
            QStringList printed = sheet(pages[p], &faults);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            QCOMPARE(printed.size(), expected_lines[p]);
            for (int i = 0; i < printed.size(); ++i) QCOMPARE(printed[i], line_of(first[p] + i, words[p]));
        }
    }

    void a_character_the_report_file_cannot_hold_prints_as_a_question_mark() {
        // Each é is a character the report file cannot hold, so "café été ok" must read back as
        // "caf? ?t? ok".
        std::vector<PdfPage> pages = print("unencodable.pdf", {std::string("caf\u00e9 \u00e9t\u00e9 ok")});
        QCOMPARE(pages.size(), size_t(1));
        QStringList faults;
        QCOMPARE(sheet(pages[0], &faults), QStringList{QStringLiteral("caf? ?t? ok")});
        QVERIFY(faults.isEmpty());
    }

    void an_empty_document_is_one_empty_sheet() {
        // With no commands at all, ending the document still yields one sheet, and it holds no
        // words.
        std::vector<PdfPage> pages = print("empty.pdf", {});
        QCOMPARE(pages.size(), size_t(1));
        QVERIFY(pages[0].words.empty());
    }

    void the_font_is_embedded_in_the_pdf() {
        // The return of print is not checked; pdffonts lists the PDF's fonts and the embedded
        // font's name must appear in its output.
        print("font.pdf", {std::string("節点")});
        QProcess fonts;
        fonts.start(QStringLiteral("pdffonts"), {pdf("font.pdf")});
        QVERIFY(fonts.waitForFinished(30000));
        QVERIFY2(fonts.readAllStandardOutput().contains("IPAMincho"), "IPAMincho is not in the PDF");
    }

    void a_pdf_file_that_cannot_be_written_gives_no_printer() {
        QString why;
        // A path into folders that do not exist gives no printer, and the reason names the PDF
        // file.
        QVERIFY(!QtReportPrinter::open(dir_.filePath(QStringLiteral("no/such/folder/out.pdf")), &why));
        QVERIFY2(why.contains(QStringLiteral("PDF ファイル")), qPrintable(why));
    }

    void without_a_default_printer_there_is_no_printer() {
        // An empty file name on a machine without a default printer gives no printer and exactly
        // this reason; where a default printer exists the slot is skipped.
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a default printer");
        QString why;
        QVERIFY(!QtReportPrinter::open(QString(), &why));
        QCOMPARE(why, QStringLiteral("通常使うプリンタがありません"));
    }
};

QTEST_MAIN(ReportPrinterTest)
#include "report_printer_test.moc"
