// One object per line for nodes, pipes, walk links and devices, so that the
// document reads and compares line by line.

#include "core/results/results_json.h"

#include <optional>

#include "core/results/number_text.h"

namespace kanromo {

namespace {

// The members of one JSON object, written in order.
class Members {
public:
    Members& text(const char* name, const std::string& value) { return raw(name, json_string(value)); }
    Members& number(const char* name, double value) { return raw(name, exact_number(value)); }
    Members& number(const char* name, std::optional<double> value) {
        return raw(name, value ? exact_number(*value) : "null");
    }
    Members& whole(const char* name, long long value) { return raw(name, std::to_string(value)); }
    Members& flag(const char* name, bool value) { return raw(name, value ? "true" : "false"); }
    Members& raw(const char* name, const std::string& json) {
        if (!body_.empty()) body_ += ", ";
        body_ += json_string(name) + ": " + json;
        return *this;
    }
    std::string object() const { return "{" + body_ + "}"; }

private:
    std::string body_;
};

// A JSON array of pre-written elements, one per line at `indent`.
template <class List, class Element>
std::string array(const List& list, const std::string& indent, Element&& element) {
    if (list.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        out += indent + "  " + element(list[i]);
        out += i + 1 < list.size() ? ",\n" : "\n";
    }
    return out + indent + "]";
}

std::optional<double> when(bool present, double value) { return present ? std::optional<double>(value) : std::nullopt; }

std::string node_json(const NodeResult& n) {
    return Members()
        .text("name", n.name)
        .number("irrigation_lps", n.irrigation_lps)
        .number("misc_lps", n.misc_lps)
        .number("sub_source_inflow_lps", when(n.sub_source, n.sub_source_inflow_lps))
        .number("outflow_lps", n.outflow_lps)
        .number("ground_m", n.ground_m)
        .number("grade_m", when(n.has_levels, n.grade_m))
        .number("effective_head_m", when(n.has_levels, n.effective_head_m))
        .number("static_level_m", when(n.has_levels, n.static_level_m))
        .number("static_pressure_m", when(n.has_levels, n.static_pressure_m))
        .object();
}

std::string pipe_json(const PipeResult& p) {
    Members m;
    m.whole("number", p.number).text("from", p.from).text("to", p.to).flag("on_loop", p.on_loop);
    if (!p.on_loop) return m.object();
    return m.number("length_m", p.length_m)
        .number("given_diameter_mm", p.given_diameter_mm)
        .flag("designed", p.designed)
        .number("diameter_mm", p.diameter_mm)
        .number("designed_unrounded_mm", p.designed_unrounded_mm)
        .text("kind", p.kind)
        .number("c", p.c_value)
        .number("flow_lps", p.flow_lps)
        .number("velocity_mps", p.velocity_mps)
        .number("gradient_per_mille", p.gradient_per_mille)
        .number("head_loss_m", p.head_loss_m)
        .object();
}

std::string walk_link_json(const WalkLink& w) {
    return Members()
        .text("from", w.from)
        .text("to", w.to)
        .whole("pipe", w.pipe)
        .flag("reversed", w.reversed)
        .number("length_m", w.length_m)
        .number("diameter_mm", w.diameter_mm)
        .number("flow_lps", w.flow_lps)
        .number("head_loss_m", w.head_loss_m)
        .number("cumulative_length_m", w.cumulative_length_m)
        .number("from_cumulative_loss_m", w.from_cum_loss_m)
        .number("to_cumulative_loss_m", w.to_cum_loss_m)
        .number("from_ground_m", w.from_ground_m)
        .number("to_ground_m", w.to_ground_m)
        .number("from_grade_m", w.from_grade_m)
        .number("to_grade_m", w.to_grade_m)
        .number("from_static_level_m", w.from_static_m)
        .number("to_static_level_m", w.to_static_m)
        .flag("device", w.device)
        .number("device_head_m", w.device_head_m)
        .object();
}

std::string device_json(const DeviceResult& d) {
    return Members()
        .text("kind", d.kind == DeviceKind::Booster ? "booster_pump" : "reducing_valve")
        .text("node", d.node)
        .whole("loop", d.loop)
        .whole("link", d.link)
        .whole("pipe", d.pipe)
        .number("set_level_m", d.set_level_m)
        .number("upstream_grade_m", d.upstream_grade_m)
        .number("node_grade_m", d.node_grade_m)
        .number("head_m", d.head_m)
        .object();
}

std::string loop_json(const LoopResult& loop, const std::string& indent) {
    return "{" + json_string("number") + ": " + std::to_string(loop.number) + ", " + json_string("open") + ": " +
           (loop.open ? "true" : "false") + ", " + json_string("links") + ": " +
           array(loop.links, indent + "  ", walk_link_json) + "}";
}

std::string case_json(const CaseResults& c) {
    const std::string in = "      ";
    return Members()
        .whole("case", c.case_number)
        .text("name", c.case_name)
        .text("pass", c.pass == ResultPass::Design ? "design" : "final")
        .whole("correction_iterations", c.correction_iterations)
        .number("total_outflow_lps", c.total_outflow_lps)
        .raw("nodes", array(c.nodes, in, node_json))
        .raw("pipes", array(c.pipes, in, pipe_json))
        .raw("loops", array(c.loops, in, [&](const LoopResult& l) { return loop_json(l, in + "  "); }))
        .raw("devices", array(c.devices, in, device_json))
        .object();
}

}  // namespace

std::string results_json(const RunResults& r) {
    std::string out = "{\n";
    out += "  \"schema\": \"kanromo-results\",\n";
    out += "  \"version\": " + std::to_string(kResultsJsonVersion) + ",\n";
    out += "  \"title\": " + json_string(r.title) + ",\n";
    out += "  \"case_names\": " + array(r.case_names, "  ", json_string) + ",\n";
    out += "  \"high_water_level_m\": " + exact_number(r.high_water_level_m) + ",\n";
    out += "  \"low_water_level_m\": " + exact_number(r.low_water_level_m) + ",\n";
    out += "  \"accuracy_m\": " + exact_number(r.accuracy_m) + ",\n";
    out += "  \"diameters_designed\": " + std::string(r.diameters_designed ? "true" : "false") + ",\n";
    out += "  \"cases\": " + array(r.cases, "  ", case_json) + "\n";
    return out + "}\n";
}

}  // namespace kanromo
