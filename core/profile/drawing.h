#pragma once
// A drawn page as a list of primitives in millimetres on the sheet (origin
// at the top left corner, y downwards): strokes, filled polygons and texts.
// The profile layout produces them; a painter (Qt, into PDF) and the SVG
// writer render them, so that every output shows the same drawing.

#include <string>
#include <variant>
#include <vector>

namespace kanromo::profile {

struct Point {
    double x = 0;
    double y = 0;
};

struct Colour {
    unsigned char r = 0, g = 0, b = 0;
    // 1 opaque, 0 invisible.
    double alpha = 1;
};

// An open line through the points.
struct Stroke {
    std::vector<Point> points;
    Colour colour;
    double width = 0.25;  // mm
    // Dash and gap lengths in mm; empty for a solid line.
    std::vector<double> dashes;
};

// A closed polygon filled without an outline.
struct Fill {
    std::vector<Point> points;
    Colour colour;
};

enum class Align { Start, Middle, End };

// One line of text. `at` is on its baseline, at its start, middle or end;
// a rotated text (degrees, counter-clockwise, 90 reads upwards) turns about
// `at`.
struct Text {
    std::string text;  // UTF-8
    Point at;
    double size = 3;  // em height, mm
    Align align = Align::Start;
    Colour colour;
    bool bold = false;
    double rotation = 0;
};

using Primitive = std::variant<Stroke, Fill, Text>;

struct Page {
    double width = 297;  // mm: A4 landscape
    double height = 210;
    std::vector<Primitive> items;
};

// The pages of one document, with the font every text is set in.
struct Document {
    std::string title;
    std::string font = "ＭＳ 明朝";
    std::vector<Page> pages;
};

}  // namespace kanromo::profile
