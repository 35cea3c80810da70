#pragma once
// The colours, line widths and text sizes shared by the profile pages and
// the overview page, and the small helpers that add primitives to a page.

#include <string>
#include <vector>

#include "core/profile/drawing.h"

namespace kanromo::profile {

namespace style {
inline constexpr Colour kInk{0, 0, 0};
inline constexpr Colour kGrid{200, 200, 200};
inline constexpr Colour kGround{128, 82, 40};
inline constexpr Colour kEarth{236, 224, 200};
inline constexpr Colour kGrade{20, 70, 200};
inline constexpr Colour kStatic{0, 140, 70};
inline constexpr Colour kShortfall{230, 30, 30, 0.45};
inline constexpr Colour kDevice{200, 90, 0};
inline constexpr Colour kBar{90, 130, 200};
inline constexpr Colour kNodeLine{150, 150, 150};

// Text sizes, mm.
inline constexpr double kHeading = 5.5;
inline constexpr double kSubheading = 4.0;
inline constexpr double kLabel = 2.8;
inline constexpr double kSmall = 2.3;
}  // namespace style

void add_stroke(Page& page, std::vector<Point> points, Colour colour, double width, std::vector<double> dashes = {});
void add_fill(Page& page, std::vector<Point> points, Colour colour);
void add_rect(Page& page, double left, double top, double right, double bottom, Colour colour);
void add_text(Page& page, std::string text, Point at, double size, Align align = Align::Start,
              Colour colour = style::kInk, bool bold = false, double rotation = 0);

// The width of a text in mm: half its size for every cell (the report font
// is fixed-width; a full-width character takes two cells).
double text_width(const std::string& text, double size);

// The heading of every page: the kind of drawing and the project at the
// left, the case at the right, and a second line below.
void add_page_heading(Page& page, const std::string& drawing, const std::string& project_title,
                      const std::string& case_name);

}  // namespace kanromo::profile
