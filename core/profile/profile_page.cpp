/*
 * Lays out the profile page of one loop or route. profile_page turns the loop into stations and
 * node marks, fits a frame to them, then adds primitives in a fixed order; the page keeps its
 * items in that order, so later parts paint over earlier ones: axes and grid, earth fill,
 * shortfall shading, the three level lines, the band, node marks, device symbols and finally the
 * border. The LineView's devices are read by link index, in step with the loop's links.
 */
#include "core/profile/profile_page.h"

#include <algorithm>
#include <cmath>

#include "core/profile/drawing_scale.h"
#include "core/profile/page_style.h"
#include "core/profile/profile_band.h"
#include "core/profile/profile_frame.h"
#include "core/profile/profile_stations.h"

namespace kanromo::profile {

namespace {

// A twelve-cornered polygon, one corner every 30°, filled to serve as a dot.
std::vector<Point> circle(Point centre, double radius) {
    std::vector<Point> points;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return points;
}

void add_axes(Page& page, const ProfileFrame& f) {
    int decimals = step_decimals(f.height_step);
    // Height ticks run from the bottom edge, which fit_frame puts on a tick, up to the top height;
    // the 1e-9 slack keeps the last tick when repeated addition lands a hair above it.
    for (double h = f.bottom_height; h <= f.top_height() + 1e-9; h += f.height_step) {
        double y = f.y(h);
        add_stroke(page, {{f.left, y}, {f.right, y}}, style::kGrid, 0.1);
        add_stroke(page, {{f.left - 1.2, y}, {f.left, y}}, style::kInk, 0.2);
        add_text(page, number_text(h, decimals), {f.left - 1.8, y + style::kSmall * 0.35}, style::kSmall, Align::End);
    }
    add_text(page, "高さ (m)", {f.left - 1.8, f.top - 2}, style::kSmall, Align::End);
    int distance_decimals = step_decimals(f.distance_step);
    // Distance ticks start at the first node, inset from the left edge, and stop once x passes the
    // right edge, whatever the line's length.
    for (double d = 0; f.x(d) <= f.right + 1e-9; d += f.distance_step) {
        double x = f.x(d);
        add_stroke(page, {{x, f.top}, {x, f.bottom}}, style::kGrid, 0.1);
        add_stroke(page, {{x, f.bottom}, {x, f.bottom + 1.2}}, style::kInk, 0.2);
        add_text(page, number_text(d, distance_decimals, true), {x, f.bottom + 1.5 + style::kSmall}, style::kSmall,
                 Align::Middle);
    }
}

// The effective head below the least head asked for: the area between the
// grade line and that head above the ground, wherever the grade is lower.
void add_shortfall(Page& page, const ProfileFrame& f, const std::vector<Station>& stations, double min_head) {
    for (size_t i = 1; i < stations.size(); ++i) {
        const Station& a = stations[i - 1];
        const Station& b = stations[i];
        // Stations at the same distance are the two sides of a device step; the vertical step
        // itself gets no shading.
        if (b.distance <= a.distance) continue;
        // Each value is the margin of effective head over the least head at that end; a negative
        // one is a shortfall.
        double da = a.grade - a.ground - min_head;
        double db = b.grade - b.ground - min_head;
        if (da >= 0 && db >= 0) continue;
        auto grade_at = [&](const Station& s) { return Point{f.x(s.distance), f.y(s.grade)}; };
        auto needed_at = [&](const Station& s) { return Point{f.x(s.distance), f.y(s.ground + min_head)}; };
        if (da < 0 && db < 0) {
            add_fill(page, {grade_at(a), grade_at(b), needed_at(b), needed_at(a)}, style::kShortfall);
            continue;
        }
        // Where the two lines cross.
        double t = da / (da - db);
        Point cross{f.x(a.distance + t * (b.distance - a.distance)), f.y(a.grade + t * (b.grade - a.grade))};
        if (da < 0) {
            add_fill(page, {grade_at(a), cross, needed_at(a)}, style::kShortfall);
        } else {
            add_fill(page, {cross, grade_at(b), needed_at(b)}, style::kShortfall);
        }
    }
}

template <typename Level>
std::vector<Point> course(const ProfileFrame& f, const std::vector<Station>& stations, Level level) {
    std::vector<Point> points;
    for (const Station& s : stations) points.push_back({f.x(s.distance), f.y(level(s))});
    return points;
}

void add_lines(Page& page, const ProfileFrame& f, const std::vector<Station>& stations, double min_head) {
    if (stations.empty()) return;
    std::vector<Point> earth = course(f, stations, [](const Station& s) { return s.ground; });
    // The ground course is closed down to the frame's bottom edge so that the earth below the
    // ground is filled.
    earth.push_back({earth.back().x, f.bottom});
    earth.push_back({earth.front().x, f.bottom});
    add_fill(page, earth, style::kEarth);
    // Shading goes over the earth fill but under the lines, so the grade and ground lines stay
    // visible across it.
    add_shortfall(page, f, stations, min_head);
    add_stroke(page, course(f, stations, [](const Station& s) { return s.static_level; }), style::kStatic, 0.35,
               {2.0, 1.2});
    add_stroke(page, course(f, stations, [](const Station& s) { return s.ground; }), style::kGround, 0.45);
    add_stroke(page, course(f, stations, [](const Station& s) { return s.grade; }), style::kGrade, 0.55);
}

void add_node_marks(Page& page, const ProfileFrame& f, const std::vector<NodeMark>& nodes, double band_bottom) {
    for (const NodeMark& node : nodes) {
        double x = f.x(node.distance);
        // The node line runs from the higher of ground and grade down through the whole band,
        // tying each band column to its node.
        add_stroke(page, {{x, f.y(std::max(node.ground, node.grade))}, {x, band_bottom}}, style::kNodeLine, 0.12);
        add_fill(page, circle({x, f.y(node.ground)}, 0.55), style::kGround);
        add_fill(page, circle({x, f.y(node.grade)}, 0.6), style::kGrade);
    }
}

// A booster pump (a triangle pointing up) or a reducing valve (pointing
// down) at its node on the grade line, with its name and head change above.
void add_devices(Page& page, const ProfileFrame& f, const LineView& line) {
    const std::vector<WalkLink>& links = line.loop->links;
    for (size_t k = 0; k < links.size(); ++k) {
        const DeviceResult* device = line.devices[k];
        if (!device) continue;
        const WalkLink& link = links[k];
        // The device stands at the downstream end of its pipe: the link's start distance when the
        // walk runs against the pipe, else its end; upstream and downstream grades swap the same
        // way.
        double x = f.x(link.reversed ? link.cumulative_length_m - link.length_m : link.cumulative_length_m);
        double upstream = link.reversed ? link.to_grade_m : link.from_grade_m;
        double downstream = link.reversed ? link.from_grade_m : link.to_grade_m;
        double y = f.y(downstream);
        double s = 1.6;
        bool booster = device->kind == DeviceKind::Booster;
        if (booster) {
            add_fill(page, {{x - s, y + s}, {x + s, y + s}, {x, y - s}}, style::kDevice);
        } else {
            add_fill(page, {{x - s, y - s}, {x + s, y - s}, {x, y + s}}, style::kDevice);
        }
        // Above the step and above the static level there, so that neither
        // line crosses the label.
        double highest = std::max({upstream, downstream, link.from_static_m, link.to_static_m});
        // A smaller y is higher on the page, so 2.5 mm less than the highest level's y puts the
        // label above it, but never higher than 4 mm below the frame top.
        double label_y = std::max(f.y(highest) - 2.5, f.top + 4);
        add_stroke(page, {{x, label_y + 0.8}, {x, y - s}}, style::kDevice, 0.2, {0.6, 0.6});
        std::string head = (device->head_m > 0 ? "+" : "") + number_text(device->head_m, 3) + " m";
        std::string label = (booster ? "ブ-スタ-ポンプ " : "減圧弁 ") + head;
        double width = text_width(label, style::kLabel);
        // The label is centred on the device but kept 1 mm inside both frame edges.
        double left = std::clamp(x - width / 2, f.left + 1, f.right - 1 - width);
        add_text(page, label, {left, label_y}, style::kLabel, Align::Start, style::kDevice, true);
    }
}

void add_legend(Page& page, double y, double min_head) {
    double x = 14;
    // Each entry draws a 9 mm sample line, its text 2 mm after it, then moves x past the text and
    // a 7 mm gap.
    auto entry = [&](Colour colour, double width, std::vector<double> dashes, const std::string& text) {
        add_stroke(page, {{x, y - 1}, {x + 9, y - 1}}, colour, width, std::move(dashes));
        add_text(page, text, {x + 11, y}, style::kLabel);
        x += 11 + text_width(text, style::kLabel) + 7;
    };
    entry(style::kGround, 0.45, {}, "地盤高");
    entry(style::kGrade, 0.55, {}, "動水位");
    entry(style::kStatic, 0.35, {2.0, 1.2}, "静水位");
    // The shortfall swatch is a 9 × 3 mm rectangle in the same translucent colour as the shading,
    // and its text states the least head asked for.
    add_rect(page, x, y - 2.6, x + 9, y + 0.4, style::kShortfall);
    std::string shortfall = "有効水頭 " + number_text(min_head, 3) + " m 未満";
    add_text(page, shortfall, {x + 11, y}, style::kLabel);
    x += 11 + text_width(shortfall, style::kLabel) + 7;
    add_fill(page, {{x, y + 0.4}, {x + 3.2, y + 0.4}, {x + 1.6, y - 2.8}}, style::kDevice);
    add_text(page, "ブ-スタ-ポンプ", {x + 4.5, y}, style::kLabel);
    x += 4.5 + text_width("ブ-スタ-ポンプ", style::kLabel) + 5;
    add_fill(page, {{x, y - 2.8}, {x + 3.2, y - 2.8}, {x + 1.6, y + 0.4}}, style::kDevice);
    add_text(page, "減圧弁", {x + 4.5, y}, style::kLabel);
}

}  // namespace

Page profile_page(const LineView& line, const PageHeading& heading, double min_head) {
    Page page;
    add_page_heading(page, "管路縦断図", heading.project_title, heading.case_name);
    std::vector<Station> stations = line_stations(line);
    std::vector<NodeMark> nodes = line_nodes(*line.loop);
    ProfileFrame frame = fit_frame(stations, min_head);

    std::string name = line_name(*line.loop) + (line.loop->open ? "（開いた管路）" : "（閉じた管網）");
    add_text(page, name, {14, 25}, style::kSubheading, Align::Start, style::kInk, true);
    add_text(
        page,
        "縮尺  横 1:" + number_text(frame.across_scale, 0, true) + "  縦 1:" + number_text(frame.up_scale, 0, true),
        {page.width - 12, 25}, style::kLabel, Align::End);
    // Heading at 16 mm, line name and scales at 25, legend at 30.5: all above the frame's top edge
    // at 36 mm.
    add_legend(page, 30.5, min_head);

    add_axes(page, frame);
    add_lines(page, frame, stations, min_head);
    // The band starts 7 mm below the frame, leaving room for the distance labels whose baselines
    // sit 1.5 mm plus the text size below it.
    double band_bottom = add_profile_band(page, frame, nodes, frame.bottom + 7);
    // Node marks come after the band because their lines run down to its bottom edge.
    add_node_marks(page, frame, nodes, band_bottom);
    add_devices(page, frame, line);
    // The border goes last, over the ends of the grid and any fill reaching the edges; the fifth
    // point closes the polyline.
    add_stroke(page,
               {{frame.left, frame.top},
                {frame.right, frame.top},
                {frame.right, frame.bottom},
                {frame.left, frame.bottom},
                {frame.left, frame.top}},
               style::kInk, 0.3);
    return page;
}

}  // namespace kanromo::profile
