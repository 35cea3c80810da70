#pragma once
// The printed sheet of the reports: A4 landscape with fixed margins, at least
// 5 mm on every side, where any printer can print. Report lines are laid out
// in character cells: a half-width character takes one cell of half the font
// size, a full-width character two; a line is one font size high. With the
// 12 point report font a sheet holds 46 lines of 130 cells; a report with
// wider lines is drawn in a smaller font (its lines keep their pitch).

namespace kanromo::printing {

inline constexpr double kMarginLeftMm = 10.0;
inline constexpr double kMarginRightMm = 10.0;
inline constexpr double kMarginTopMm = 7.0;
inline constexpr double kMarginBottomMm = 7.0;

// Width of one cell and height of one line, as fractions of the font size.
inline constexpr double kCellPerFontSize = 0.5;
inline constexpr double kLinePerFontSize = 1.0;

// The report font when the report does not set one.
inline constexpr const char* kDefaultReportFont = "ＭＳ 明朝";
inline constexpr double kDefaultReportFontSize = 12.0;

}  // namespace kanromo::printing
