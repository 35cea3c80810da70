/*
 * Builds the solver input text for one computed case from its nodes, pipes, loops and devices. The
 * constructor fills the lookups first: ground heights, an identifier for every node in node order,
 * pipes by number, and the devices that can be carried over. write() then emits the sections in a
 * fixed order. pipes(), pumps() and valves() fill an adjacency map that coordinates() reads last,
 * and pumps() also flushes the notes gathered while placing devices. Every identifier comes from
 * one SolverNames, so generated junction, pump and valve identifiers never repeat a node
 * identifier.
 */
#include "core/results/epanet_input.h"

#include <cmath>
#include <map>
#include <queue>
#include <set>
#include <vector>

#include "core/results/number_text.h"

namespace kanromo {

namespace {

// The solver's identifiers: at most 31 bytes, no blanks, no ";".
constexpr size_t kMaxIdBytes = 31;
// Spacing of the drawn network, in the solver's map units.
constexpr double kMapStep = 100;
// A source node outflow below this (L/s) is the stage's stand-in for zero.
constexpr double kNegligibleLps = 1e-6;

// Rejects an empty name, one over 31 bytes, one starting with a double quote, and any byte at or
// below the space code or ";". Bytes of 0x80 and above pass, so a UTF-8 name such as "水源A" (7
// bytes) is kept.
bool usable_id(const std::string& name) {
    if (name.empty() || name.size() > kMaxIdBytes || name[0] == '"') return false;
    for (char c : name)
        if (c == ';' || static_cast<unsigned char>(c) <= ' ') return false;
    return true;
}

// Node names to identifiers: kept when usable and not taken, otherwise
// "N" and a number.
class SolverNames {
public:
    // The identifier of a node name, and whether it differs from the name.
    const std::string& id(const std::string& name) {
        auto it = ids_.find(name);
        if (it != ids_.end()) return it->second;
        // An unusable name or one already taken gets fresh("N"). For example, nodes "a b" then
        // "N": the first becomes "N", so the second finds "N" used and becomes "N1".
        std::string id = usable_id(name) && !used_.count(name) ? name : fresh("N");
        used_.insert(id);
        // The first identifier given to a name is kept, so repeated calls return the same one.
        // References into a std::map stay valid across later inserts.
        return ids_.emplace(name, id).first->second;
    }
    // A new identifier from `base`, not taken by any name.
    std::string fresh(const std::string& base) {
        // The base itself if it is usable and free; otherwise the loop appends 1, 2, … until a
        // free candidate turns up, e.g. "P12" taken gives "P121".
        std::string id = usable_id(base) && !used_.count(base) ? base : "";
        for (int n = 1; id.empty(); ++n) {
            std::string candidate = base + std::to_string(n);
            if (!used_.count(candidate)) id = candidate;
        }
        used_.insert(id);
        return id;
    }

private:
    // Original name to its identifier.
    std::map<std::string, std::string> ids_;
    // Every identifier handed out, by id() or by fresh().
    std::set<std::string> used_;
};

// Empty when the name was kept; otherwise a trailing solver comment holding the original name as a
// JSON literal.
std::string renamed_note(const std::string& id, const std::string& name) {
    return id == name ? "" : " ;" + json_string(name);
}

// A device carried over as the solver's element on a link from a junction
// behind the device node to the node.
struct DeviceLink {
    const DeviceResult* device;
    std::string junction;  // between the pipe and the device
    // Signed as the pipe runs from its record node to its successor.
    double pipe_flow_lps;
    double pump_head_m;        // booster
    double valve_setting_m;    // reducing valve: the pressure it sets
    double valve_diameter_mm;  // the pipe's diameter
};

class InputWriter {
public:
    InputWriter(const RunResults& r, const CaseResults& c) : r_(r), c_(c) {
        for (const NodeResult& n : c_.nodes) ground_[n.name] = n.ground_m;
        // Nodes are named before place_devices() calls fresh(), so a usable node name is never
        // displaced by a generated device identifier.
        for (const NodeResult& n : c_.nodes) names_.id(n.name);
        // Points into c_.pipes, so the writer must not outlive the case it was given.
        for (const PipeResult& p : c_.pipes) pipes_[p.number] = &p;
        place_devices();
    }

    std::string write() {
        std::string out;
        out += "[TITLE]\n" + r_.title + "\n";
        out += "ケース " + std::to_string(c_.case_number) + " " + c_.case_name + "\n";
        out += "kanromo の計算の管網 (流量 L/s, 損失 Hazen-Williams)\n\n";
        // coordinates() is called in a later statement because it needs the adjacency that
        // pipes(), pumps() and valves() fill.
        out += junctions() + reservoirs() + pipes() + pumps() + valves();
        out += "[OPTIONS]\n Units LPS\n Headloss H-W\n Trials 200\n Accuracy 0.00001\n Unbalanced Continue 10\n\n";
        // Duration 0 asks the solver for a single steady-state run.
        out += "[TIMES]\n Duration 0\n\n[REPORT]\n Status No\n Summary No\n\n";
        out += coordinates() + "[END]\n";
        return out;
    }

private:
    const std::string& id(const std::string& name) { return names_.id(name); }

    // A loop number not in the case counts as not closed.
    bool on_closed_loop(int loop_number) const {
        for (const LoopResult& l : c_.loops)
            if (l.number == loop_number) return !l.open;
        return false;
    }

    void place_devices() {
        for (const DeviceResult& d : c_.devices) {
            auto pipe = pipes_.find(d.pipe);
            // The device is inserted between the pipe's end and the node, so the pipe must exist,
            // be on a loop and end at the device node.
            if (pipe == pipes_.end() || !pipe->second->on_loop || pipe->second->to != d.node) {
                notes_ += "; " + device_word(d) + " " + json_string(d.node) + ": 装置の管が見つからないため省略\n";
                continue;
            }
            const PipeResult& p = *pipe->second;
            DeviceLink link{&d, "", p.flow_lps, 0, 0, p.diameter_mm};
            // The pump lifts the grade left after the pipe's loss to the node's grade.
            link.pump_head_m = d.node_grade_m - (d.upstream_grade_m - p.head_loss_m);
            // A pressure head above ground, e.g. set level 40 m on ground 25 m gives 15 m; a node
            // missing from ground_ reads as ground 0.
            link.valve_setting_m = d.set_level_m - ground_[d.node];
            std::string why;
            // The negated comparisons also reject NaN, since NaN > 0 is false.
            if (d.kind == DeviceKind::Booster && !(link.pump_head_m > 0 && link.pipe_flow_lps > 0))
                why = "揚程か流量が正でないため省略 (揚程 " + exact_number(link.pump_head_m) + " m)";
            if (d.kind == DeviceKind::ReducingValve && !(link.valve_setting_m >= 0))
                why = "設定水位が地盤より低いため省略";
            if (!why.empty()) {
                notes_ += "; " + device_word(d) + " " + json_string(d.node) + ": " + why + "\n";
                continue;
            }
            // Derived from the node's identifier, e.g. "J5" gives "J5_dev", or "J5_dev1" when that
            // is taken.
            link.junction = names_.fresh(id(d.node) + "_dev");
            // Keyed by pipe number, so a later device on the same pipe replaces the earlier entry.
            devices_by_pipe_[d.pipe] = link;
        }
    }

    static std::string device_word(const DeviceResult& d) {
        return d.kind == DeviceKind::Booster ? "ブースターポンプ" : "減圧弁";
    }

    std::string junctions() {
        std::string out = "[JUNCTIONS]\n;ID\tElev\tDemand\n";
        // Starts at 1 because the first node is the source, written as a reservoir.
        for (size_t i = 1; i < c_.nodes.size(); ++i) {
            const NodeResult& n = c_.nodes[i];
            out += " " + id(n.name) + "\t" + exact_number(n.ground_m) + "\t" + exact_number(n.outflow_lps);
            std::string note = renamed_note(id(n.name), n.name);
            if (n.sub_source) note += " ;補助水源 (流入 " + exact_number(n.sub_source_inflow_lps) + " L/s)";
            out += note + "\n";
        }
        // Each device junction sits at its device node's ground with no demand.
        for (const auto& [pipe, link] : devices_by_pipe_)
            out += " " + link.junction + "\t" + exact_number(ground_[link.device->node]) + "\t0\t;" +
                   device_word(*link.device) + "の手前\n";
        return out + "\n";
    }

    std::string reservoirs() {
        std::string out = "[RESERVOIRS]\n;ID\tHead\n";
        if (c_.nodes.empty()) return out + "\n";
        const NodeResult& source = c_.nodes.front();
        out += " " + id(source.name) + "\t" + exact_number(r_.low_water_level_m) + "\t;水源 (低水位)" +
               renamed_note(id(source.name), source.name) + "\n";
        // A reservoir takes no demand, so a source outflow of either sign is only noted.
        if (std::fabs(source.outflow_lps) > kNegligibleLps)
            out += "; 水源の流出量 " + exact_number(source.outflow_lps) + " L/s は貯水池には置けないため省略\n";
        return out + "\n";
    }

    std::string pipes() {
        std::string out = "[PIPES]\n;ID\tNode1\tNode2\tLength\tDiameter\tRoughness\tMinorLoss\tStatus\n";
        for (const PipeResult& p : c_.pipes) {
            // A pipe off every loop has no final diameter from the collector.
            if (!p.on_loop) {
                out += "; 管 " + std::to_string(p.number) + " (" + p.from + " - " + p.to +
                       ") は管網にも路線にもなく口径がないため省略\n";
                continue;
            }
            auto device = devices_by_pipe_.find(p.number);
            // A pipe carrying a device ends at the device junction; the pump or valve then links
            // that junction to the node.
            const std::string& to = device == devices_by_pipe_.end() ? id(p.to) : device->second.junction;
            out += " " + std::to_string(p.number) + "\t" + id(p.from) + "\t" + to + "\t" + exact_number(p.length_m) +
                   "\t" + exact_number(p.diameter_mm) + "\t" + exact_number(p.c_value) + "\t0\tOpen\n";
            // Stored both ways by identifier so the breadth-first walk can travel either
            // direction.
            adjacency_[id(p.from)].push_back(to);
            adjacency_[to].push_back(id(p.from));
        }
        return out + "\n";
    }

    std::string pumps() {
        std::string out = "[PUMPS]\n;ID\tNode1\tNode2\tParameters\n";
        std::string curves = "[CURVES]\n;ID\tFlow\tHead\n";
        for (const auto& [pipe, link] : devices_by_pipe_) {
            if (link.device->kind != DeviceKind::Booster) continue;
            // Named from the pipe number, e.g. pipe 12 gives "P12".
            const std::string pump = names_.fresh("P" + std::to_string(pipe));
            out += " " + pump + "\t" + link.junction + "\t" + id(link.device->node) + "\tHEAD " + pump + "\t;" +
                   device_word(*link.device) + " 増圧 " + exact_number(link.device->head_m) + " m" +
                   closed_loop_note(*link.device) + "\n";
            // A one-point curve at the operating flow and head, from which the solver derives its
            // full pump curve.
            curves +=
                " " + pump + "\t" + exact_number(link.pipe_flow_lps) + "\t" + exact_number(link.pump_head_m) + "\n";
            connect(link);
        }
        // The skipped-device notes are placed as comment lines at the end of the [PUMPS] section.
        return out + notes_ + "\n" + curves + "\n";
    }

    std::string valves() {
        std::string out = "[VALVES]\n;ID\tNode1\tNode2\tDiameter\tType\tSetting\tMinorLoss\n";
        for (const auto& [pipe, link] : devices_by_pipe_) {
            if (link.device->kind != DeviceKind::ReducingValve) continue;
            const std::string valve = names_.fresh("V" + std::to_string(pipe));
            out += " " + valve + "\t" + link.junction + "\t" + id(link.device->node) + "\t" +
                   exact_number(link.valve_diameter_mm) + "\tPRV\t" + exact_number(link.valve_setting_m) + "\t0\t;" +
                   device_word(*link.device) + " 設定水位 " + exact_number(link.device->set_level_m) + " m" +
                   closed_loop_note(*link.device) + "\n";
            connect(link);
        }
        return out + "\n";
    }

    std::string closed_loop_note(const DeviceResult& d) const {
        return on_closed_loop(d.loop)
                   ? " (閉じた管網上: kanromo の流量修正は装置を考えないため、この管網の流量は異なり得る)"
                   : "";
    }

    void connect(const DeviceLink& link) {
        adjacency_[link.junction].push_back(id(link.device->node));
        adjacency_[id(link.device->node)].push_back(link.junction);
    }

    // A drawing for the solver's map: the source at the left, every node
    // one step right of the node it is first reached from, one below the
    // other at the same step.
    std::string coordinates() {
        std::string out = "[COORDINATES]\n;Node\tX\tY\n";
        std::map<std::string, int> depth;
        std::map<int, int> placed;
        std::queue<std::string> next;
        if (!c_.nodes.empty()) {
            next.push(id(c_.nodes.front().name));
            depth[next.front()] = 0;
        }
        std::vector<std::string> order;
        while (!next.empty()) {
            std::string node = next.front();
            next.pop();
            order.push_back(node);
            for (const std::string& other : adjacency_[node])
                if (depth.emplace(other, depth[node] + 1).second) next.push(other);
        }
        int deepest = 0;
        for (const auto& [node, d] : depth) deepest = std::max(deepest, d);
        for (const NodeResult& n : c_.nodes)
            if (depth.emplace(id(n.name), deepest + 1).second) order.push_back(id(n.name));
        for (const std::string& node : order) {
            const int d = depth[node];
            // placed[d] counts nodes already in column d, so its nodes get y = 0, −100, −200, … in
            // visiting order.
            out += " " + node + "\t" + exact_number(d * kMapStep) + "\t" + exact_number(-placed[d]++ * kMapStep) + "\n";
        }
        return out + "\n";
    }

    const RunResults& r_;
    const CaseResults& c_;
    SolverNames names_;
    // Node name to ground height, for device junctions and valve settings.
    std::map<std::string, double> ground_;
    std::map<int, const PipeResult*> pipes_;
    // Only devices that passed the checks in place_devices().
    std::map<int, DeviceLink> devices_by_pipe_;
    std::map<std::string, std::vector<std::string>> adjacency_;
    // Comment lines for devices that could not be carried over.
    std::string notes_;
};

}  // namespace

// A writer per call; it holds references to the arguments only for the duration of the call.
std::string epanet_input(const RunResults& results, const CaseResults& the_case) {
    return InputWriter(results, the_case).write();
}

}  // namespace kanromo
