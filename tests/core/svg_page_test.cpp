// The SVG writer: every primitive of a small page, written as the browser
// draws it (millimetre user units, y downwards, rotation turned to SVG's
// clockwise sense, texts escaped).

#include <gtest/gtest.h>

#include "core/profile/svg_page.h"

namespace kanromo::profile {
namespace {

// The expected page opens with a white rectangle covering the whole page. stroke-opacity,
// fill-opacity and stroke-dasharray appear only when an alpha or a dash is given. The font passed
// to svg_page comes first in font-family, ahead of the fallbacks.
TEST(SvgPage, WritesEveryPrimitiveInMillimetres) {
    Page page;
    page.width = 100;
    page.height = 50.5;
    // Stroke is built from points, a colour whose optional fourth value is the alpha, a width and
    // a dash pattern, which is empty for a solid line.
    page.items.emplace_back(Stroke{{{1, 2}, {3.25, 4.125}}, {20, 70, 200}, 0.5, {}});
    page.items.emplace_back(Stroke{{{0, 0}, {10, 0}}, {0, 140, 70, 0.5}, 0.35, {2, 1.2}});
    page.items.emplace_back(Fill{{{1, 1}, {2, 1}, {2, 2}}, {230, 30, 30, 0.45}});
    // In Text the fields are the text, point, size, alignment, colour, bold flag and angle. The
    // angle 90 becomes rotate(-90 x y) about the text's own point, and <, & and > are escaped.
    page.items.emplace_back(Text{"節点 <A&B>", {5, 6}, 2.8, Align::Middle, {0, 0, 0}, true, 0});
    page.items.emplace_back(Text{"118.500", {7.5, 40}, 2.3, Align::Start, {0, 0, 0}, false, 90});
    page.items.emplace_back(Text{"1 / 6", {99, 49}, 2.3, Align::End, {0, 0, 0}, false, 0});
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"50.5mm\" viewBox=\"0 0 100 50.5\">\n"
        "<g font-family=\"'ＭＳ 明朝', IPAMincho, serif\">\n"
        "<rect width=\"100\" height=\"50.5\" fill=\"white\"/>\n"
        "<polyline points=\"1,2 3.25,4.125\" fill=\"none\" stroke=\"rgb(20,70,200)\" stroke-width=\"0.5\"/>\n"
        "<polyline points=\"0,0 10,0\" fill=\"none\" stroke=\"rgb(0,140,70)\" stroke-width=\"0.35\" "
        "stroke-opacity=\"0.5\" stroke-dasharray=\"2,1.2\"/>\n"
        "<polygon points=\"1,1 2,1 2,2\" fill=\"rgb(230,30,30)\" fill-opacity=\"0.45\"/>\n"
        "<text x=\"5\" y=\"6\" font-size=\"2.8\" text-anchor=\"middle\" fill=\"rgb(0,0,0)\" font-weight=\"bold\">"
        "節点 &lt;A&amp;B&gt;</text>\n"
        "<text x=\"7.5\" y=\"40\" font-size=\"2.3\" text-anchor=\"start\" fill=\"rgb(0,0,0)\" "
        "transform=\"rotate(-90 7.5 40)\">118.500</text>\n"
        "<text x=\"99\" y=\"49\" font-size=\"2.3\" text-anchor=\"end\" fill=\"rgb(0,0,0)\">1 / 6</text>\n"
        "</g>\n"
        "</svg>\n";
    EXPECT_EQ(svg_page(page, "ＭＳ 明朝"), expected);
}

TEST(SvgPage, NumbersAreWrittenWithoutTrailingZerosOrANegativeZero) {
    Page page;
    page.width = 297;
    page.height = 210;
    page.items.emplace_back(Stroke{{{-0.0001, 10.5}, {120, -3.0004}}, {}, 0.25, {}});
    std::string svg = svg_page(page, "f");
    // The output fits rounding to three decimals. 4.125 stays as it is, −3.0004 becomes −3, and
    // −0.0001 becomes 0 rather than −0.
    EXPECT_NE(svg.find("points=\"0,10.5 120,-3\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace kanromo::profile
