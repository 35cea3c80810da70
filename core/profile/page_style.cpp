/*
 * Small helpers that append strokes, fills, rectangles and texts to a page's item list in call
 * order, plus the text-width estimate and the heading that every drawn page starts with.
 */
#include "core/profile/page_style.h"

#include <utility>

#include "core/text/text_encoding.h"

namespace kanromo::profile {

void add_stroke(Page& page, std::vector<Point> points, Colour colour, double width, std::vector<double> dashes) {
    page.items.emplace_back(Stroke{std::move(points), colour, width, std::move(dashes)});
}

void add_fill(Page& page, std::vector<Point> points, Colour colour) {
    page.items.emplace_back(Fill{std::move(points), colour});
}

void add_rect(Page& page, double left, double top, double right, double bottom, Colour colour) {
    add_fill(page, {{left, top}, {right, top}, {right, bottom}, {left, bottom}}, colour);
}

void add_text(Page& page, std::string text, Point at, double size, Align align, Colour colour, bool bold,
              double rotation) {
    page.items.emplace_back(Text{std::move(text), at, size, align, colour, bold, rotation});
}

double text_width(const std::string& text, double size) { return cell_width(text) * size / 2; }

void add_page_heading(Page& page, const std::string& drawing, const std::string& project_title,
                      const std::string& case_name) {
    // The heading baseline sits at 16 mm with its rule 2.5 mm below; the project title starts 8 mm
    // right of the bold drawing name, measured with text_width.
    const double left = 14, right = page.width - 12;
    add_text(page, drawing, {left, 16}, style::kHeading, Align::Start, style::kInk, true);
    add_text(page, "事業名 : " + project_title, {left + text_width(drawing, style::kHeading) + 8, 16},
             style::kSubheading);
    add_text(page, case_name, {right, 16}, style::kHeading, Align::End, style::kInk, true);
    add_stroke(page, {{left, 18.5}, {right, 18.5}}, style::kInk, 0.4);
}

}  // namespace kanromo::profile
