// The copy of one computed case: nodes in node-data order with their demand
// parts and the levels the node data report shows, pipes in pipe-number
// order from their first loop link, the loop and route walks and the
// devices.

#include "core/results/results_collector.h"

#include <string>
#include <unordered_map>

#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

// Converts m to mm and m3/s to L/s.
constexpr double kThousand = 1000;

// Widening float to double is exact, so the single-precision value is kept unchanged.
double wide(float value) { return static_cast<double>(value); }

// m to mm, m3/s to L/s, m/m to per mille of a value held in single
// precision: computed in double and kept single, as the reports show it.
double single_thousandfold(double value) { return static_cast<float>(value * kThousand); }

// The irrigation part of a node's demand: the given flow, or the
// requirement of the case's period that the demand stage kept last.
double irrigation_demand(const NetworkModel& m, long long i) {
    // With flow option 1 the given flow is used for every case.
    if (m.flow_option == 1) return m.demand_given[i];
    const long long k = m.current_case;
    // Case 1 takes the normal requirement; any other case takes the puddling requirement when
    // node_days equals the case number (e.g. 3.0 for case 3), otherwise the management
    // requirement.
    if (k == 1) return m.demand_normal[i];
    if (m.node_days[i] == static_cast<float>(k)) return m.demand_puddling[i];
    return m.demand_management[i];
}

// The levels of a node as the node data report gives them.
void set_node_levels(const NetworkModel& m, const FirstLinks& first, long long i, NodeResult& node) {
    // The source begins the first link of loop 1 rather than ending any link. Its levels are
    // therefore read from that link's from side, and only when the table exists, loop 1 has a
    // link, and that link starts at this node.
    if (i == 1 && m.loop_link_count.exists() && m.loop_count >= 1 && links_of_loop(m, 1) >= 1 &&
        m.loop_link_from(1, 1) == node.name) {
        node.has_levels = true;
        node.grade_m = wide(m.loop_link_from_grade(1, 1));
        node.static_level_m = wide(m.loop_link_from_static(1, 1));
        node.effective_head_m = node.grade_m - node.ground_m;
        node.static_pressure_m = node.static_level_m - wide(m.loop_link_from_ground(1, 1));
        return;
    }
    std::optional<LoopLink> link = first.ending_at(node.name);
    // A node with no link ending at it keeps has_levels false.
    if (!link) return;
    const long long k = link->k, g = link->g;
    const double ground = wide(m.loop_link_to_ground(k, g));
    node.has_levels = true;
    node.grade_m = wide(m.loop_link_to_grade(k, g));
    node.static_level_m = wide(m.loop_link_to_static(k, g));
    // Example: grade 62.5 m on ground 40 m gives an effective head of 22.5 m.
    node.effective_head_m = node.grade_m - ground;
    node.static_pressure_m = node.static_level_m - ground;
}

std::vector<NodeResult> collect_nodes(const NetworkModel& m, const FirstLinks& first) {
    std::unordered_map<std::string, long long> sub_source;  // the last listing of a node wins
    // Keeps the sub-source index so its inflow can be read for the current case.
    for (long long s = 1; s <= m.sub_source_count; ++s) sub_source[m.sub_source_node[s]] = s;
    const long long count = whole_count(m.node_count, "node_count");
    std::vector<NodeResult> nodes;
    nodes.reserve(static_cast<size_t>(count));
    // Model arrays are 1-based, so node i lands at index i − 1; node 1 becomes nodes.front(),
    // which the solver export writes as the source.
    for (long long i = 1; i <= count; ++i) {
        NodeResult node;
        node.name = m.data_node_name[i];
        node.ground_m = wide(m.node_ground_height[i]);
        node.irrigation_lps = single_thousandfold(irrigation_demand(m, i));
        node.misc_lps = single_thousandfold(m.demand_misc[i]);
        node.outflow_lps = single_thousandfold(m.node_outflow[i]);
        auto source = sub_source.find(node.name);
        if (source != sub_source.end()) {
            node.sub_source = true;
            node.sub_source_inflow_lps = wide(m.sub_source_flow(m.current_case, source->second));
        }
        set_node_levels(m, first, i, node);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

struct PipeEnds {
    std::string from;
    std::string to;
};

// Every pipe's record node and successor, by pipe number.
std::unordered_map<long long, PipeEnds> pipe_ends(const NetworkModel& m) {
    // emplace keeps the first record found for a pipe number; only positive numbers count,
    // truncated to an integer.
    std::unordered_map<long long, PipeEnds> ends;
    const long long nodes = whole_count(m.node_count, "node_count");
    for (long long n = 1; n <= nodes; ++n)
        for (long long s = 1; s <= m.link_pipe_number.upper_a(); ++s) {
            const float number = m.link_pipe_number(s, n);
            if (number > 0)
                ends.emplace(static_cast<long long>(number), PipeEnds{m.node_name[n], m.successor_name(s, n)});
        }
    return ends;
}

PipeResult collect_pipe(const NetworkModel& m, const FirstLinks& first, long long j, const PipeEnds* ends) {
    PipeResult pipe;
    pipe.number = static_cast<int>(j);
    if (ends) {
        pipe.from = ends->from;
        pipe.to = ends->to;
    }
    // With no loop link the pipe keeps only its number and ends, and on_loop stays false.
    std::optional<LoopLink> link = first.carrying_pipe(static_cast<double>(j));
    if (!link) return pipe;
    const long long k = link->k, g = link->g;
    // The link's values are signed in its walking direction; the pipe's run
    // from its record node to its successor.
    const double sign = m.loop_link_from(k, g) == pipe.from || pipe.from.empty() ? 1 : -1;
    if (pipe.from.empty()) {
        pipe.from = m.loop_link_from(k, g);
        pipe.to = m.loop_link_to(k, g);
    }
    pipe.on_loop = true;
    pipe.length_m = wide(m.loop_link_length(k, g));
    pipe.given_diameter_mm = single_thousandfold(m.loop_link_input_diameter(k, g));
    pipe.diameter_mm = single_thousandfold(m.loop_link_diameter(k, g));
    pipe.kind = m.loop_link_kind_name(k, g);
    pipe.c_value = wide(m.loop_link_c_value(k, g));
    pipe.flow_lps = sign * m.loop_link_flow(k, g) * kThousand;
    pipe.velocity_mps = wide(m.loop_link_velocity(k, g));
    pipe.gradient_per_mille = single_thousandfold(m.loop_link_gradient(k, g));
    pipe.head_loss_m = sign * m.loop_link_head_loss(k, g);
    // Marked designed when design is on and the link has a positive sized diameter; the unrounded
    // diameter is recorded only in the design pass.
    if (m.design_flag != 0 && m.loop_link_sized_diameter(k, g) > 0) {
        pipe.designed = true;
        if (m.diameters_fixed == kDesignPass) pipe.designed_unrounded_mm = m.loop_link_sized_diameter(k, g) * kThousand;
    }
    return pipe;
}

// walked carries the running length within one loop, e.g. links of 120 m and 80 m give cumulative
// 120 and 200.
WalkLink walk_link(const NetworkModel& m, long long k, long long g, double& walked) {
    WalkLink w;
    w.from = m.loop_link_from(k, g);
    w.to = m.loop_link_to(k, g);
    w.pipe = static_cast<int>(m.loop_link_pipe(k, g));
    w.reversed = m.loop_link_reversed(k, g) == 1;
    w.length_m = wide(m.loop_link_length(k, g));
    w.diameter_mm = single_thousandfold(m.loop_link_diameter(k, g));
    w.flow_lps = m.loop_link_flow(k, g) * kThousand;
    w.head_loss_m = m.loop_link_head_loss(k, g);
    walked += w.length_m;
    w.cumulative_length_m = walked;
    w.from_cum_loss_m = wide(m.loop_link_from_cum_loss(k, g));
    w.to_cum_loss_m = wide(m.loop_link_to_cum_loss(k, g));
    w.from_ground_m = wide(m.loop_link_from_ground(k, g));
    w.to_ground_m = wide(m.loop_link_to_ground(k, g));
    w.from_grade_m = wide(m.loop_link_from_grade(k, g));
    w.to_grade_m = wide(m.loop_link_to_grade(k, g));
    w.from_static_m = wide(m.loop_link_from_static(k, g));
    w.to_static_m = wide(m.loop_link_to_static(k, g));
    w.device = m.loop_link_device_flag(k, g) == 1;
    w.device_head_m = wide(m.loop_link_device_head(k, g));
    return w;
}

std::vector<LoopResult> collect_loops(const NetworkModel& m) {
    std::vector<LoopResult> loops;
    for (long long g = 1; g <= m.loop_count; ++g) {
        LoopResult loop;
        loop.number = static_cast<int>(m.loop_number[g]);
        loop.open = m.loop_is_open[g] == 1;
        // Reset per loop so each loop's cumulative lengths start at zero.
        double walked = 0;
        const long long links = links_of_loop(m, g);
        loop.links.reserve(static_cast<size_t>(links));
        for (long long k = 1; k <= links; ++k) loop.links.push_back(walk_link(m, k, g, walked));
        loops.push_back(std::move(loop));
    }
    return loops;
}

// The device links that a device acts on: those the device stage labelled.
std::vector<DeviceResult> collect_devices(const NetworkModel& m) {
    std::vector<DeviceResult> devices;
    // No devices without pressure points or without the label table.
    if (m.pressure_point_count <= 0 || !m.loop_link_device_label.exists()) return devices;
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        const std::string& label = m.loop_link_device_label(k, g);
        // Only links flagged 1 with a non-empty label become devices.
        if (m.loop_link_device_flag(k, g) != 1 || label.empty()) return;
        const bool reversed = m.loop_link_reversed(k, g) == 1;
        DeviceResult d;
        // A label containing "減圧弁" is a reducing valve; every other label is taken as a booster.
        d.kind = label.find("減圧弁") != std::string::npos ? DeviceKind::ReducingValve : DeviceKind::Booster;
        // On a reversed link the ends swap roles: the device node and its grade come from the from
        // side, and the upstream grade from the to side.
        d.node = reversed ? m.loop_link_from(k, g) : m.loop_link_to(k, g);
        d.loop = static_cast<int>(m.loop_number[g]);
        d.link = static_cast<int>(k);
        d.pipe = static_cast<int>(m.loop_link_pipe(k, g));
        const float change = reversed ? m.loop_link_from_change(k, g) : m.loop_link_to_change(k, g);
        // Only the magnitude is kept, e.g. −35.2 gives 35.2 m.
        d.set_level_m = change < 0 ? -wide(change) : wide(change);
        d.upstream_grade_m = wide(reversed ? m.loop_link_to_grade(k, g) : m.loop_link_from_grade(k, g));
        d.node_grade_m = wide(reversed ? m.loop_link_from_grade(k, g) : m.loop_link_to_grade(k, g));
        d.head_m = wide(m.loop_link_device_head(k, g));
        devices.push_back(d);
    });
    return devices;
}

}  // namespace

// Built only when lookups_ is still null, so every later case reuses the first case's link and
// pipe-end lookups.
struct ResultsCollector::NetworkLookups {
    explicit NetworkLookups(const NetworkModel& m) : first(m), ends(pipe_ends(m)) {}
    const FirstLinks first;
    const std::unordered_map<long long, PipeEnds> ends;
};

void ResultsCollector::case_computed(const RunContext& ctx) {
    const NetworkModel& m = ctx.model;
    // Run-wide fields are copied from the first case only.
    if (results_.cases.empty()) {
        results_.title = m.project_title;
        for (long long c = 1; c <= m.case_count; ++c) results_.case_names.push_back(m.case_name[c]);
        results_.high_water_level_m = wide(m.high_water_level);
        results_.low_water_level_m = wide(m.low_water_level);
        results_.accuracy_m = wide(m.accuracy);
        results_.diameters_designed = m.design_flag != 0;
    }
    if (!lookups_) lookups_ = std::make_shared<const NetworkLookups>(m);
    const FirstLinks& first = lookups_->first;
    CaseResults c;
    c.case_number = m.current_case;
    c.case_name = m.case_name[m.current_case];
    c.pass = m.diameters_fixed == kDesignPass ? ResultPass::Design : ResultPass::Final;
    c.correction_iterations = static_cast<int>(whole_count(m.correction_count, "correction_count"));
    c.total_outflow_lps = m.total_outflow * kThousand;
    c.nodes = collect_nodes(m, first);
    const std::unordered_map<long long, PipeEnds>& ends = lookups_->ends;
    const long long pipes = whole_count(m.pipe_count, "pipe_count");
    c.pipes.reserve(static_cast<size_t>(pipes));
    // Pipe numbers run 1 to pipe_count, so pipe j lands at index j − 1.
    for (long long j = 1; j <= pipes; ++j) {
        auto it = ends.find(j);
        PipeResult pipe = collect_pipe(m, first, j, it == ends.end() ? nullptr : &it->second);
        // Design-pass cases raise a per-pipe maximum, starting from 0 through operator[]. A
        // designed final-pass pipe without its own value gets that maximum, e.g. 152.3 mm and
        // 148.9 mm give 152.3 mm.
        if (pipe.designed_unrounded_mm) {
            double& largest = largest_unrounded_mm_[pipe.number];
            if (*pipe.designed_unrounded_mm > largest) largest = *pipe.designed_unrounded_mm;
        } else if (pipe.designed && c.pass == ResultPass::Final) {
            auto kept = largest_unrounded_mm_.find(pipe.number);
            if (kept != largest_unrounded_mm_.end()) pipe.designed_unrounded_mm = kept->second;
        }
        c.pipes.push_back(std::move(pipe));
    }
    c.loops = collect_loops(m);
    c.devices = collect_devices(m);
    results_.cases.push_back(std::move(c));
}

}  // namespace kanromo
