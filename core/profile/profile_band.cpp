#include "core/profile/profile_band.h"

#include <functional>
#include <string>

#include "core/profile/drawing_scale.h"
#include "core/profile/page_style.h"

namespace kanromo::profile {

namespace {

constexpr double kLabelLeft = 15;
constexpr double kNameRow = 7;
constexpr double kValueRow = 12;

struct ValueRow {
    const char* label;
    std::function<double(const NodeMark&)> value;
    int decimals;
};

// The node names across, each centred under its node; a name that would
// touch the one before it moves to the upper half of the row.
void add_names(Page& page, const ProfileFrame& f, const std::vector<NodeMark>& nodes, double top) {
    double last_right = -1e9;
    bool raised = false;
    for (const NodeMark& node : nodes) {
        double x = f.x(node.distance);
        double width = text_width(node.name, style::kLabel);
        raised = !raised && x - width / 2 < last_right + 0.8;
        double baseline = raised ? top + style::kLabel + 0.3 : top + kNameRow - 1.2;
        add_text(page, node.name, {x, baseline}, style::kLabel, Align::Middle);
        if (!raised) last_right = x + width / 2;
    }
}

// Values read upwards from the row's bottom edge, just right of the node's
// line; a value too close to the one before it is left out (the node's line
// still shows where it stands).
void add_values(Page& page, const ProfileFrame& f, const std::vector<NodeMark>& nodes, const ValueRow& row,
                double bottom) {
    double last_x = -1e9;
    for (const NodeMark& node : nodes) {
        double x = f.x(node.distance);
        if (x - last_x < style::kSmall + 0.3) continue;
        // A text read upwards has its glyphs on the left of its baseline.
        add_text(page, number_text(row.value(node), row.decimals, true), {x + style::kSmall * 0.85 + 0.2, bottom - 1},
                 style::kSmall, Align::Start, style::kInk, false, 90);
        last_x = x;
    }
}

}  // namespace

double add_profile_band(Page& page, const ProfileFrame& f, const std::vector<NodeMark>& nodes, double top) {
    const ValueRow rows[] = {
        {"追加距離 (m)", [](const NodeMark& n) { return n.distance; }, 1},
        {"地盤高 (m)", [](const NodeMark& n) { return n.ground; }, 3},
        {"動水位 (m)", [](const NodeMark& n) { return n.grade; }, 3},
        {"有効水頭 (m)", [](const NodeMark& n) { return n.grade - n.ground; }, 3},
    };
    double right = f.right;
    double left = kLabelLeft - 1;
    auto rule = [&](double y) { add_stroke(page, {{left, y}, {right, y}}, style::kInk, 0.2); };
    auto row_label = [&](const char* text, double row_top, double height) {
        add_text(page, text, {kLabelLeft, row_top + height / 2 + style::kSmall * 0.35}, style::kSmall);
    };
    rule(top);
    row_label("節点", top, kNameRow);
    add_names(page, f, nodes, top);
    double y = top + kNameRow;
    for (const ValueRow& row : rows) {
        rule(y);
        row_label(row.label, y, kValueRow);
        add_values(page, f, nodes, row, y + kValueRow);
        y += kValueRow;
    }
    rule(y);
    add_stroke(page, {{left, top}, {left, y}}, style::kInk, 0.2);
    add_stroke(page, {{f.left, top}, {f.left, y}}, style::kInk, 0.2);
    add_stroke(page, {{right, top}, {right, y}}, style::kInk, 0.2);
    return y;
}

}  // namespace kanromo::profile
