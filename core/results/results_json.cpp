// One object per line for nodes, pipes, walk links and devices, so that the
// document reads and compares line by line. Everything is appended to one
// text, which goes to the sink whenever an element of an array ends with
// the text past its piece size: a run of 400 nodes and 40 computed cases
// writes some 20 MB.

#include "core/results/results_json.h"

#include <optional>
#include <type_traits>

#include "core/results/number_text.h"

namespace kanromo {

namespace {

// The members of one JSON object, appended in order; the names are plain
// ASCII identifiers and need no escaping.
class Members {
public:
    // The brace opens on construction and closes on destruction, so everything appended through
    // key() while the object lives, nested arrays included, falls inside it.
    explicit Members(std::string& out) : out_(out) { out_ += '{'; }
    ~Members() { out_ += '}'; }
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;

    Members& text(const char* name, const std::string& value) {
        append_json_string(key(name), value);
        return *this;
    }
    Members& number(const char* name, double value) {
        append_exact_number(key(name), value);
        return *this;
    }
    Members& number(const char* name, std::optional<double> value) {
        if (value) return number(name, *value);
        // An absent value keeps its member and is written as null, so every node object carries
        // the same names.
        key(name) += "null";
        return *this;
    }
    Members& whole(const char* name, long long value) {
        key(name) += std::to_string(value);
        return *this;
    }
    Members& flag(const char* name, bool value) {
        key(name) += value ? "true" : "false";
        return *this;
    }
    // The member's name, then the caller appends its value.
    std::string& key(const char* name) {
        // Public so that a caller can append a value the class has no method for, such as the
        // arrays append_case and append_loop write after the name.
        if (!first_) out_ += ", ";
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\": ";
        return out_;
    }

private:
    std::string& out_;
    bool first_ = true;
};

constexpr size_t kPieceBytes = 64 * 1024;

// The text being written and where its pieces go.
struct JsonOut {
    std::string text;
    const std::function<void(std::string_view)>& sink;

    void piece_done() {
        // Called only after an array element ends, so each piece ends after a complete element
        // line. A piece can still end inside an enclosing case object whose opening brace went out
        // in an earlier piece.
        if (text.size() < kPieceBytes) return;
        sink(text);
        text.clear();
    }
};

// A JSON array, one element per line at `indent`; element(out, item)
// appends one (`out` the JsonOut or its text, as the element takes it).
template <class List, class Element>
void append_array(JsonOut& json, const List& list, const char* indent, Element&& element) {
    // This is a reference to json.text itself, so it stays valid after piece_done clears the text.
    std::string& out = json.text;
    // An empty list is written inline as [] with no line break or indent.
    if (list.empty()) {
        out += "[]";
        return;
    }
    out += "[\n";
    for (size_t i = 0; i < list.size(); ++i) {
        out += indent;
        out += "  ";
        // Elements that take the JsonOut (cases and loops) get it so that their own nested arrays
        // can send pieces too; every other element gets only the text.
        if constexpr (std::is_invocable_v<Element, JsonOut&, decltype(list[i])>) {
            element(json, list[i]);
        } else {
            element(out, list[i]);
        }
        // Each element but the last gets a comma, so the array stays valid JSON.
        out += i + 1 < list.size() ? ",\n" : "\n";
        json.piece_done();
    }
    // The closing bracket sits at the indent, two spaces left of its elements: with six spaces,
    // the elements are at eight and the bracket at six.
    out += indent;
    out += ']';
}

std::optional<double> when(bool present, double value) { return present ? std::optional<double>(value) : std::nullopt; }

void append_node(std::string& out, const NodeResult& n) {
    // The Members temporary closes the object when the full expression ends.
    Members(out)
        .text("name", n.name)
        .number("irrigation_lps", n.irrigation_lps)
        .number("misc_lps", n.misc_lps)
        .number("sub_source_inflow_lps", when(n.sub_source, n.sub_source_inflow_lps))
        .number("outflow_lps", n.outflow_lps)
        .number("ground_m", n.ground_m)
        .number("grade_m", when(n.has_levels, n.grade_m))
        .number("effective_head_m", when(n.has_levels, n.effective_head_m))
        .number("static_level_m", when(n.has_levels, n.static_level_m))
        .number("static_pressure_m", when(n.has_levels, n.static_pressure_m));
}

void append_pipe(std::string& out, const PipeResult& p) {
    Members m(out);
    m.whole("number", p.number).text("from", p.from).text("to", p.to).flag("on_loop", p.on_loop);
    // An off-loop pipe's object ends here with four members; the destructor still adds the closing
    // brace.
    if (!p.on_loop) return;
    m.number("length_m", p.length_m)
        .number("given_diameter_mm", p.given_diameter_mm)
        .flag("designed", p.designed)
        .number("diameter_mm", p.diameter_mm)
        .number("designed_unrounded_mm", p.designed_unrounded_mm)
        .text("kind", p.kind)
        .number("c", p.c_value)
        .number("flow_lps", p.flow_lps)
        .number("velocity_mps", p.velocity_mps)
        .number("gradient_per_mille", p.gradient_per_mille)
        .number("head_loss_m", p.head_loss_m);
}

void append_walk_link(std::string& out, const WalkLink& w) {
    Members(out)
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
        .number("device_head_m", w.device_head_m);
}

void append_device(std::string& out, const DeviceResult& d) {
    Members(out)
        .text("kind", d.kind == DeviceKind::Booster ? "booster_pump" : "reducing_valve")
        .text("node", d.node)
        .whole("loop", d.loop)
        .whole("link", d.link)
        .whole("pipe", d.pipe)
        .number("set_level_m", d.set_level_m)
        .number("upstream_grade_m", d.upstream_grade_m)
        .number("node_grade_m", d.node_grade_m)
        .number("head_m", d.head_m);
}

void append_loop(JsonOut& json, const LoopResult& loop) {
    // m lives to the end of the function, so the links array is written inside this loop's object
    // before its closing brace.
    Members m(json.text);
    m.whole("number", loop.number).flag("open", loop.open);
    m.key("links");
    // Ten spaces put each link at twelve, deeper than the loop objects at eight.
    append_array(json, loop.links, "          ", append_walk_link);
}

void append_case(JsonOut& json, const CaseResults& c) {
    // Case elements sit at four spaces, so six spaces place the closing brackets of the case's
    // arrays and eight place their elements.
    const char* in = "      ";
    Members m(json.text);
    m.whole("case", c.case_number)
        .text("name", c.case_name)
        .text("pass", c.pass == ResultPass::Design ? "design" : "final")
        .whole("correction_iterations", c.correction_iterations)
        .number("total_outflow_lps", c.total_outflow_lps);
    m.key("nodes");
    append_array(json, c.nodes, in, append_node);
    m.key("pipes");
    append_array(json, c.pipes, in, append_pipe);
    m.key("loops");
    append_array(json, c.loops, in, append_loop);
    m.key("devices");
    append_array(json, c.devices, in, append_device);
}

}  // namespace

void write_results_json(const RunResults& r, const std::function<void(std::string_view)>& sink) {
    JsonOut json{std::string(), sink};
    // This leaves room for a full piece plus half a piece before the string has to grow, since a
    // piece is sent only after an element brings the text past the threshold.
    json.text.reserve(kPieceBytes + kPieceBytes / 2);
    std::string& out = json.text;
    // The version is the header's kResultsJsonVersion, written as a bare integer.
    out += "{\n  \"schema\": \"kanromo-results\",\n  \"version\": " + std::to_string(kResultsJsonVersion) + ",\n";
    out += "  \"title\": ";
    append_json_string(out, r.title);
    out += ",\n  \"case_names\": ";
    // The case names are plain strings, so append_json_string takes the text branch of
    // append_array.
    append_array(json, r.case_names, "  ", append_json_string);
    out += ",\n  \"high_water_level_m\": ";
    append_exact_number(out, r.high_water_level_m);
    out += ",\n  \"low_water_level_m\": ";
    append_exact_number(out, r.low_water_level_m);
    out += ",\n  \"accuracy_m\": ";
    append_exact_number(out, r.accuracy_m);
    out += ",\n  \"diameters_designed\": ";
    out += r.diameters_designed ? "true" : "false";
    out += ",\n  \"cases\": ";
    append_array(json, r.cases, "  ", append_case);
    out += "\n}\n";
    // Sends the rest of the document; it is never empty, since the closing brace and newline are
    // appended just before.
    sink(out);
}

std::string results_json(const RunResults& r) {
    std::string whole;
    // The pieces are joined in the order sent, giving the same text a file sink would receive.
    write_results_json(r, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace kanromo
