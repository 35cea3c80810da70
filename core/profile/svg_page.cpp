/*
 * Turns a page into an SVG document whose width and height are in millimetres with a viewBox of
 * the same numbers, so one user unit is one millimetre and page coordinates pass through
 * unchanged. Each primitive becomes one element in item order, a stroke a polyline, a fill a
 * polygon, a text a text element, so later items paint over earlier ones. Numbers are written with
 * at most three decimals and no trailing zeros.
 */
#include "core/profile/svg_page.h"

#include "core/profile/drawing_scale.h"

namespace kanromo::profile {

namespace {

// Escapes the characters that would end a text node or a double-quoted attribute value early;
// every other byte, multibyte UTF-8 included, passes through.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string num(double v) {
    std::string text = number_text(v, 3);
    // Trims trailing zeros and then a bare dot, only when the text has a dot: "3.000" becomes "3",
    // "12.500" becomes "12.5", and "120" stays as it is.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        bool dot = text.back() == '.';
        text.pop_back();
        if (dot) break;
    }
    return text;
}

std::string rgb(const Colour& c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string points_of(const std::vector<Point>& points) {
    std::string out;
    for (const Point& p : points) out += (out.empty() ? "" : " ") + num(p.x) + "," + num(p.y);
    return out;
}

// Only a translucent colour adds an opacity attribute; rgb() leaves alpha out, so this is where it
// reaches the SVG.
std::string opacity(const char* attribute, const Colour& c) {
    return c.alpha < 1 ? std::string(" ") + attribute + "=\"" + num(c.alpha) + "\"" : "";
}

void write(std::string& out, const Stroke& s) {
    out += "<polyline points=\"" + points_of(s.points) + "\" fill=\"none\" stroke=\"" + rgb(s.colour) +
           "\" stroke-width=\"" + num(s.width) + "\"" + opacity("stroke-opacity", s.colour);
    if (!s.dashes.empty()) {
        out += " stroke-dasharray=\"";
        for (size_t i = 0; i < s.dashes.size(); ++i) out += (i ? "," : "") + num(s.dashes[i]);
        out += "\"";
    }
    out += "/>\n";
}

void write(std::string& out, const Fill& f) {
    out += "<polygon points=\"" + points_of(f.points) + "\" fill=\"" + rgb(f.colour) + "\"" +
           opacity("fill-opacity", f.colour) + "/>\n";
}

void write(std::string& out, const Text& t) {
    // The Align value's number picks the anchor: 0 start, 1 middle, 2 end.
    static const char* const kAnchors[] = {"start", "middle", "end"};
    out += "<text x=\"" + num(t.at.x) + "\" y=\"" + num(t.at.y) + "\" font-size=\"" + num(t.size) +
           "\" text-anchor=\"" + kAnchors[static_cast<int>(t.align)] + "\" fill=\"" + rgb(t.colour) + "\"" +
           opacity("fill-opacity", t.colour);
    if (t.bold) out += " font-weight=\"bold\"";
    // SVG turns clockwise with y downwards: a text that reads upwards turns
    // by minus its angle.
    if (t.rotation != 0)
        out += " transform=\"rotate(" + num(-t.rotation) + " " + num(t.at.x) + " " + num(t.at.y) + ")\"";
    out += ">" + escaped(t.text) + "</text>\n";
}

}  // namespace

std::string svg_page(const Page& page, const std::string& font) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(page.width) + "mm\" height=\"" +
           num(page.height) + "mm\" viewBox=\"0 0 " + num(page.width) + " " + num(page.height) + "\">\n";
    // The named font comes first, in single quotes, with two fallback families after it.
    out += "<g font-family=\"'" + escaped(font) + "', IPAMincho, serif\">\n";
    // A white rectangle under every item gives the page its background.
    out += "<rect width=\"" + num(page.width) + "\" height=\"" + num(page.height) + "\" fill=\"white\"/>\n";
    for (const Primitive& item : page.items) std::visit([&](const auto& p) { write(out, p); }, item);
    out += "</g>\n</svg>\n";
    return out;
}

}  // namespace kanromo::profile
