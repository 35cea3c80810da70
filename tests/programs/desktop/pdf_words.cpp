/*
 * Reads the words that pdftotext -bbox finds on each PDF page, with their boxes, and rebuilds a
 * page's text lines by snapping each word onto the rows and character cells of a SheetGrid.
 * read_pdf_words yields the PdfPage values that page_lines consumes, and comparable brings printed
 * lines and text-report lines to one form so they can be compared. Words that sit off the grid, or
 * whose width does not match their cell count, are reported as faults.
 */
#include "tests/programs/desktop/pdf_words.h"

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "core/text/text_encoding.h"

namespace kanromo::desktop::test {

bool have_pdftotext() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

std::vector<PdfPage> read_pdf_words(const QString& pdf_file) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_file, QStringLiteral("-")});
    // A timeout after 60 seconds or a non-zero exit gives the same empty list as a PDF with no
    // pages; the "-" argument sends the XML to standard output.
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    std::vector<PdfPage> pages;
    QXmlStreamReader xml(tool.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({number("width"), number("height"), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            PdfWord word{number("xMin"), number("yMin"), number("xMax"), number("yMax"), {}};
            word.text = xml.readElementText();
            pages.back().words.push_back(word);
        }
    }
    return pages;
}

namespace {

int cells_of(const QString& text) { return cell_width(text.toStdString()); }

// Puts `text` into `line` starting at cell `cell` (0 = first cell), padding
// with spaces; cells are counted as in the report.
void place(QString& line, int cell, const QString& text) {
    // When the line already reaches past `cell`, the text is appended with no padding at all.
    int used = cells_of(line);
    if (used < cell) line += QString(cell - used, QLatin1Char(' '));
    line += text;
}

}  // namespace

QStringList page_lines(const PdfPage& page, const SheetGrid& grid, QStringList* faults, double tolerance) {
    std::vector<std::vector<const PdfWord*>> rows;
    for (const PdfWord& word : page.words) {
        // Fractional row and cell; for example, with top 30, pitch 12 and y_min 54.2, row_at is
        // 2.02, which rounds to row 2 and misses it by 0.24 points.
        double row_at = (word.y_min - grid.top) / grid.pitch;
        double cell_at = (word.x_min - grid.left) / grid.cell;
        long row = std::lround(row_at);
        long cell = std::lround(cell_at);
        int cells = cells_of(word.text);
        double width = word.x_max - word.x_min;
        QString where = QStringLiteral("「%1」 at (%2, %3)").arg(word.text).arg(word.x_min).arg(word.y_min);
        // The misses are multiplied back by pitch and cell, so the tolerance is measured in PDF
        // points.
        if (row < 0 || cell < 0 || std::abs(row_at - row) * grid.pitch > tolerance ||
            std::abs(cell_at - cell) * grid.cell > tolerance) {
            if (faults) faults->append(QStringLiteral("off the grid: ") + where);
            continue;
        }
        // A width mismatch is reported as a fault, but the word is still placed.
        if (std::abs(width - cells * grid.cell) > tolerance && faults)
            faults->append(QStringLiteral("width %1 for %2 cells: ").arg(width).arg(cells) + where);
        // Rows grow up to the highest row seen; rows that no word reaches become empty lines.
        if (rows.size() <= static_cast<size_t>(row)) rows.resize(static_cast<size_t>(row) + 1);
        rows[static_cast<size_t>(row)].push_back(&word);
    }
    QStringList lines;
    for (auto& row : rows) {
        // Sorted left to right so place() pads each gap in order.
        std::sort(row.begin(), row.end(), [](const PdfWord* a, const PdfWord* b) { return a->x_min < b->x_min; });
        QString line;
        for (const PdfWord* word : row)
            place(line, static_cast<int>(std::lround((word->x_min - grid.left) / grid.cell)), word->text);
        lines.append(comparable(line));
    }
    return lines;
}

QString comparable(const QString& line) {
    QString out = line;
    // An ideographic space counts as two cells, so it becomes two spaces before the trailing
    // spaces are dropped.
    out.replace(QChar(0x3000), QStringLiteral("  "));
    while (out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

}  // namespace kanromo::desktop::test
