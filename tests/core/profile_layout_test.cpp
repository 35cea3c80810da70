// The profile drawings laid out as primitives: scales, the drawn course of a
// line with its device steps, the least effective head, the shaded
// shortfall, the band under the nodes, the overview's order and the pages
// of a document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/profile/drawing_scale.h"
#include "core/profile/line_view.h"
#include "core/profile/overview_page.h"
#include "core/profile/page_style.h"
#include "core/profile/profile_document.h"
#include "core/profile/profile_frame.h"
#include "core/profile/profile_page.h"
#include "core/profile/profile_stations.h"

namespace kanromo::profile {
namespace {

// A walk link with its levels; the cumulative length is set by `line`.
WalkLink link(std::string from, std::string to, double length, double from_ground, double to_ground, double from_grade,
              double to_grade, double static_level = 120) {
    WalkLink l;
    l.from = std::move(from);
    l.to = std::move(to);
    l.length_m = length;
    l.from_ground_m = from_ground;
    l.to_ground_m = to_ground;
    l.from_grade_m = from_grade;
    l.to_grade_m = to_grade;
    l.from_static_m = l.to_static_m = static_level;
    return l;
}

LoopResult line(int number, bool open, std::vector<WalkLink> links) {
    double walked = 0;
    for (WalkLink& l : links) l.cumulative_length_m = walked += l.length_m;
    return {number, open, std::move(links)};
}

LoopResult route(int number, std::vector<WalkLink> links) { return line(number, true, std::move(links)); }

// A case of the given loops and routes, without devices.
CaseResults case_of(std::vector<LoopResult> loops) {
    CaseResults c;
    c.case_name = "普通期";
    c.loops = std::move(loops);
    return c;
}

std::vector<const Text*> texts(const Page& page) {
    std::vector<const Text*> out;
    for (const Primitive& p : page.items)
        if (const Text* t = std::get_if<Text>(&p)) out.push_back(t);
    return out;
}

const Text* find_text(const Page& page, const std::string& text) {
    for (const Text* t : texts(page))
        if (t->text == text) return t;
    return nullptr;
}

bool same_colour(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(DrawingScale, ScalesAndStepsComeFromTheirSeries) {
    struct Row {
        double needed, scale;
    };
    for (Row r : {Row{0.3, 1}, Row{1, 1}, Row{120, 200}, Row{2000, 2000}, Row{2001, 2500}, Row{3000, 5000},
                  Row{6440, 10000}, Row{10001, 20000}}) {
        EXPECT_DOUBLE_EQ(standard_scale(r.needed), r.scale) << r.needed;
    }
    for (Row r : {Row{0.16, 0.2}, Row{0.7, 1}, Row{1.5, 2}, Row{3, 5}, Row{5, 5}, Row{7, 10}, Row{210, 500}}) {
        EXPECT_DOUBLE_EQ(tick_step(r.needed), r.scale) << r.needed;
    }
    EXPECT_EQ(number_text(1610, 1, true), "1,610.0");
    EXPECT_EQ(number_text(-1234567, 0, true), "-1,234,567");
    EXPECT_EQ(number_text(999, 0, true), "999");
    EXPECT_EQ(number_text(118.5, 3), "118.500");
    EXPECT_EQ(number_text(-0.0004, 3), "0.000");
    EXPECT_EQ(step_decimals(0.2), 1);
    EXPECT_EQ(step_decimals(50), 0);
    EXPECT_EQ(step_decimals(0.05), 2);
}

// Route S → B → A with a device on the link to A (its grades 110 before
// and 60 after a reducing valve, or 120 after a booster), walked with the
// pipe or against it.
CaseResults device_route(DeviceKind kind, bool reversed) {
    WalkLink first = link("S", "B", 100, 100, 95, 118, 110);
    WalkLink second = link("B", "A", 200, 95, 88, 110, kind == DeviceKind::Booster ? 120 : 60);
    second.device = true;
    second.reversed = reversed;
    if (kind == DeviceKind::ReducingValve) second.to_static_m = 60;
    CaseResults c = case_of({route(3, {first, second})});
    DeviceResult d;
    d.kind = kind;
    d.node = reversed ? "B" : "A";
    d.loop = 3;
    d.link = 2;
    d.head_m = kind == DeviceKind::Booster ? 10 : -50;
    c.devices.push_back(d);
    return c;
}

LineView first_line(const CaseResults& c) { return line_view(c, c.loops.front()); }

TEST(ProfileStations, ADeviceStepsAtItsNodeWithTheUpstreamLevelsCarriedToIt) {
    struct Row {
        const char* name;
        bool reversed;
        std::vector<Station> expected;
    };
    const Row rows[] = {
        {"device_at_the_to_node",
         false,
         {{0, 100, 118, 120}, {100, 95, 110, 120}, {100, 95, 110, 120}, {300, 88, 110, 120}, {300, 88, 60, 60}}},
        {"device_at_the_from_node",
         true,
         {{0, 100, 118, 120}, {100, 95, 110, 120}, {100, 95, 110, 120}, {100, 95, 60, 60}, {300, 88, 60, 60}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CaseResults c = device_route(DeviceKind::ReducingValve, row.reversed);
        std::vector<Station> got = line_stations(first_line(c));
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("station " + std::to_string(i));
            EXPECT_DOUBLE_EQ(got[i].distance, row.expected[i].distance);
            EXPECT_DOUBLE_EQ(got[i].ground, row.expected[i].ground);
            EXPECT_DOUBLE_EQ(got[i].grade, row.expected[i].grade);
            EXPECT_DOUBLE_EQ(got[i].static_level, row.expected[i].static_level);
        }
    }
    std::vector<NodeMark> nodes = line_nodes(device_route(DeviceKind::ReducingValve, false).loops.front());
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[2].name, "A");
    EXPECT_DOUBLE_EQ(nodes[2].distance, 300);
    EXPECT_DOUBLE_EQ(nodes[2].grade, 60);
}

TEST(ProfileStations, TheLeastEffectiveHeadCountsTheUpstreamSideOfABooster) {
    // The pump at A (ground 106) lifts the grade from 110 to 120: its
    // suction side has 4 m, less than any node's own head (18, 15, 14).
    CaseResults c = device_route(DeviceKind::Booster, false);
    c.loops[0].links[1].to_ground_m = 106;
    LeastHead least = least_effective_head(first_line(c));
    EXPECT_DOUBLE_EQ(least.head, 110 - 106);
    EXPECT_EQ(least.node, "A");
    // Without the device the same ends give 14 at A.
    c.devices.clear();
    least = least_effective_head(first_line(c));
    EXPECT_DOUBLE_EQ(least.head, 120 - 106);
    EXPECT_EQ(least.node, "A");
}

TEST(ProfileFrame, EveryStationLiesInsideThePlotAtAStandardScale) {
    CaseResults c =
        case_of({route(1, {link("1", "2", 5000, 140, 52, 180, 150, 181), link("2", "3", 7345, 52, 61, 150, 70)})});
    std::vector<Station> stations = line_stations(first_line(c));
    ProfileFrame f = fit_frame(stations, 30);
    EXPECT_DOUBLE_EQ(f.across_scale, 100000);  // 12,345 m on 243 mm: 1:50,804 is too small a page
    for (const Station& s : stations) {
        for (double h : {s.ground, s.grade, s.static_level, s.ground + 30}) {
            EXPECT_GE(f.y(h), f.top) << h;
            EXPECT_LE(f.y(h), f.bottom) << h;
        }
        EXPECT_GE(f.x(s.distance), f.left);
        EXPECT_LE(f.x(s.distance), f.right);
    }
    // The bottom edge stands on a height tick.
    EXPECT_NEAR(std::remainder(f.bottom_height, f.height_step), 0, 1e-9);
}

std::vector<const Fill*> shortfall_fills(const Page& page) {
    std::vector<const Fill*> out;
    for (const Primitive& p : page.items)
        if (const Fill* fill = std::get_if<Fill>(&p); fill && same_colour(fill->colour, style::kShortfall))
            out.push_back(fill);
    return out;
}

TEST(ProfilePage, TheShortfallIsShadedBetweenTheGradeAndTheLeastHeadAboveTheGround) {
    // S (ground 0, grade 10) → B (ground 20, grade 5) → C (ground 0, grade 2).
    CaseResults c = case_of({route(1, {link("S", "B", 100, 0, 20, 10, 5), link("B", "C", 100, 20, 0, 5, 2)})});
    LineView line = first_line(c);
    ProfileFrame f = fit_frame(line_stations(line), 0);
    Page page = profile_page(line, {"事業", "普通期"}, 0);
    std::vector<const Fill*> fills = shortfall_fills(page);
    // The legend's sample and two triangles: the grade crosses the ground
    // 40 m along the first link (10 above, 15 below) and 15/17 of the second.
    ASSERT_EQ(fills.size(), 3u);
    const Fill& down = *fills[1];
    const Fill& up = *fills[2];
    ASSERT_EQ(down.points.size(), 3u);
    ASSERT_EQ(up.points.size(), 3u);
    EXPECT_NEAR(down.points[0].x, f.x(40), 1e-9);
    EXPECT_NEAR(down.points[0].y, f.y(10 - 0.4 * 5), 1e-9);
    EXPECT_NEAR(down.points[2].y, f.y(20), 1e-9);
    EXPECT_NEAR(up.points[1].x, f.x(100 + 100 * 15.0 / 17), 1e-9);

    // With a least head of 20 m the whole line falls short: one quadrilateral
    // per link, from the grade up to 20 m above the ground.
    f = fit_frame(line_stations(line), 20);
    page = profile_page(line, {"事業", "普通期"}, 20);
    fills = shortfall_fills(page);
    ASSERT_EQ(fills.size(), 3u);
    ASSERT_EQ(fills[1]->points.size(), 4u);
    EXPECT_NEAR(fills[1]->points[3].y, f.y(0 + 20), 1e-9);
    EXPECT_NEAR(fills[2]->points[2].y, f.y(0 + 20), 1e-9);
    // Well above the least head nothing is shaded but the legend's sample.
    page = profile_page(line, {"事業", "普通期"}, -30);
    EXPECT_EQ(shortfall_fills(page).size(), 1u);
}

TEST(ProfilePage, TheBandNamesTheNodesInWalkingOrderUnderTheirMarks) {
    CaseResults c =
        case_of({line(2, false,
                      {link("2", "3", 420, 98.5, 96, 113.8, 112.9), link("3", "6", 350, 96, 94, 112.9, 111.9),
                       link("6", "2", 820, 94, 98.5, 111.9, 113.8)})});
    Page page = profile_page(first_line(c), {"東原地区", "代かき３日目"}, 0);
    ProfileFrame f = fit_frame(line_stations(first_line(c)), 0);
    const Text* band = find_text(page, "節点");
    ASSERT_NE(band, nullptr);
    // The names in the band's row, by their place across.
    std::vector<const Text*> names;
    for (const Text* t : texts(page))
        if (t->rotation == 0 && t->align == Align::Middle && t->at.y > band->at.y - 5 && t->at.y < band->at.y + 5)
            names.push_back(t);
    std::sort(names.begin(), names.end(), [](const Text* a, const Text* b) { return a->at.x < b->at.x; });
    std::vector<std::string> order;
    for (const Text* t : names) order.push_back(t->text);
    EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "6", "2"}));
    EXPECT_NEAR(names[3]->at.x, f.x(1590), 1e-9);
    // The heading names the case, the project and the line.
    EXPECT_NE(find_text(page, "代かき３日目"), nullptr);
    EXPECT_NE(find_text(page, "事業名 : 東原地区"), nullptr);
    EXPECT_NE(find_text(page, "管網 NO2（閉じた管網）"), nullptr);
    EXPECT_NE(find_text(page, "縮尺  横 1:" + number_text(f.across_scale, 0, true) +
                                  "  縦 1:" + number_text(f.up_scale, 0, true)),
              nullptr);
    // The loop closes at its first node with the grade it started from
    // (113.8, not the 113.79 its last link computed), as the calculation
    // sheet shows it: the effective head 113.8 − 98.5 at both ends, read
    // upwards.
    int closing_heads = 0;
    for (const Text* t : texts(page)) {
        if (t->text == "15.300" && t->rotation == 90) ++closing_heads;
        EXPECT_NE(t->text, "15.290");
    }
    EXPECT_EQ(closing_heads, 2);
}

TEST(ProfilePage, DevicesAreLabelledWithTheirHeadChange) {
    CaseResults with_valve = device_route(DeviceKind::ReducingValve, false);
    CaseResults with_booster = device_route(DeviceKind::Booster, false);
    Page valve = profile_page(first_line(with_valve), {"p", "c"}, 0);
    Page booster = profile_page(first_line(with_booster), {"p", "c"}, 0);
    EXPECT_NE(find_text(valve, "減圧弁 -50.000 m"), nullptr);
    EXPECT_NE(find_text(booster, "ブ-スタ-ポンプ +10.000 m"), nullptr);
    EXPECT_EQ(find_text(valve, "ブ-スタ-ポンプ +10.000 m"), nullptr);
}

TEST(OverviewPage, BarsStandWorstFirstAndThoseBelowTheLeastHeadAreMarked) {
    CaseResults c = case_of({route(1, {link("1", "2", 10, 0, 0, 10, 10)}), route(2, {link("2", "3", 10, 0, 0, 10, -2)}),
                             route(3, {link("3", "4", 10, 0, 0, 5, 5)}), route(4, {})});
    Page page = overview_page(c, {"p", "普通期"}, 6);
    std::vector<const Text*> names;
    for (const Text* t : texts(page))
        if (t->text.rfind("管網 NO", 0) == 0) names.push_back(t);
    std::sort(names.begin(), names.end(), [](const Text* a, const Text* b) { return a->at.y < b->at.y; });
    ASSERT_EQ(names.size(), 3u);  // a line without links has no bar
    EXPECT_EQ(names[0]->text, "管網 NO2");
    EXPECT_EQ(names[1]->text, "管網 NO3");
    EXPECT_EQ(names[2]->text, "管網 NO1");
    EXPECT_NE(find_text(page, "-2.000 m（節点 3）"), nullptr);
    EXPECT_NE(find_text(page, "5.000 m（節点 3）"), nullptr);
    EXPECT_NE(find_text(page, "10.000 m（節点 1）"), nullptr);
    // Two bars (−2 and 5) fall below 6 m.
    int short_bars = 0;
    for (const Primitive& p : page.items)
        if (const Fill* fill = std::get_if<Fill>(&p); fill && same_colour(fill->colour, style::kShortfall))
            ++short_bars;
    EXPECT_EQ(short_bars, 2);
}

TEST(ProfileDocument, EveryCaseHasItsOverviewThenOnePagePerLineWithLinks) {
    // The design pass draws nothing; the final pass's cases in the order
    // computed.
    RunResults results;
    results.title = "事業";
    for (ResultPass pass : {ResultPass::Design, ResultPass::Final}) {
        for (const char* name : {"代かき１日目", "普通期"}) {
            CaseResults c = case_of({route(1, {link("1", "2", 10, 0, 0, 10, 10)}), route(2, {}),
                                     route(3, {link("2", "3", 10, 0, 0, 10, 9)})});
            c.case_name = name;
            c.pass = pass;
            results.cases.push_back(c);
        }
    }
    Document doc = profile_document(results, 0);
    ASSERT_EQ(doc.pages.size(), 6u);
    const char* expected_heading[] = {"最小有効水頭一覧", "管路縦断図", "管路縦断図",
                                      "最小有効水頭一覧", "管路縦断図", "管路縦断図"};
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_NE(find_text(doc.pages[i], expected_heading[i]), nullptr);
        EXPECT_NE(find_text(doc.pages[i], i < 3 ? "代かき１日目" : "普通期"), nullptr);
        EXPECT_NE(find_text(doc.pages[i], std::to_string(i + 1) + " / 6"), nullptr);
    }
    EXPECT_NE(find_text(doc.pages[2], "管網 NO3（開いた管路）"), nullptr);
}

}  // namespace
}  // namespace kanromo::profile
