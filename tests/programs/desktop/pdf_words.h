#pragma once
// The words of a PDF file with their positions (pdftotext -bbox), and the
// report lines read back from them: a word's column and line follow from
// where it stands on the sheet.

#include <QString>
#include <QStringList>
#include <vector>

namespace kanromo::desktop::test {

struct PdfWord {
    double x_min, y_min, x_max, y_max;
    QString text;
};

struct PdfPage {
    double width = 0, height = 0;  // points
    std::vector<PdfWord> words;
};

// Whether pdftotext is installed.
bool have_pdftotext();

// The pages of the file; empty when it cannot be read.
std::vector<PdfPage> read_pdf_words(const QString& pdf_file);

// Where report lines stand on a sheet, in points: the top left corner of
// the first cell of the first line, the width of a cell and the height of a
// line.
struct SheetGrid {
    double left, top, cell, pitch;
};

// The report lines of a page read back from its words: each word placed at
// its cell and line. A word that stands off the grid by more than
// `tolerance` points, or whose width is not its number of cells, is
// reported in `faults`.
QStringList page_lines(const PdfPage& page, const SheetGrid& grid, QStringList* faults, double tolerance = 0.1);

// A report line as it is compared: full-width spaces as two half-width
// ones, trailing spaces dropped.
QString comparable(const QString& line);

}  // namespace kanromo::desktop::test
