// Device links and pressure changes: the loop links whose downstream end is
// a booster pump or reducing valve node, the ground heights of the link
// ends, and the pressure-change values of the ends.

#include <unordered_map>
#include <vector>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

// The downstream end of a loop link: its to-node when the pipe runs along
// the walk, its from-node otherwise.
const Text& downstream_end(const NetworkModel& m, long long k, long long g) {
    return m.loop_link_reversed(k, g) == kAlongWalk ? m.loop_link_to(k, g) : m.loop_link_from(k, g);
}

struct PointsByName {
    std::unordered_map<std::string, std::vector<long long>> points;  // in list order

    explicit PointsByName(const NetworkModel& m) {
        for (long long p = 1; p <= m.pressure_point_count; ++p) points[m.pressure_node_name[p]].push_back(p);
    }
    const std::vector<long long>* find(const std::string& name) const {
        auto it = points.find(name);
        return it == points.end() ? nullptr : &it->second;
    }
};

}  // namespace

void mark_device_links(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.pressure_point_count <= 0) return;
    StageScope stage(ctx, case_stage(ctx, "加減圧管路の判定"));
    PointsByName points(m);
    for_each_loop_link(m, [&](const LoopLink& l) {
        const float rev = m.loop_link_reversed(l.k, l.g);
        if ((rev == kAlongWalk && points.find(m.loop_link_to(l.k, l.g))) ||
            (rev == kAgainstWalk && points.find(m.loop_link_from(l.k, l.g))))
            m.loop_link_device_flag(l.k, l.g) = kDeviceLink;
    });
}

void set_link_end_data(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管路両端の地盤高と加減圧"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    for_each_loop_link(m, [&](const LoopLink& l) {
        auto from = index.first_data_node.find(m.loop_link_from(l.k, l.g));
        if (from != index.first_data_node.end()) m.loop_link_from_ground(l.k, l.g) = m.node_ground_height[from->second];
        auto to = index.first_data_node.find(m.loop_link_to(l.k, l.g));
        if (to != index.first_data_node.end()) m.loop_link_to_ground(l.k, l.g) = m.node_ground_height[to->second];
    });
    if (m.pressure_point_count <= 0) return;
    create_link_table(ctx, m.loop_link_from_change);
    create_link_table(ctx, m.loop_link_to_change);
    PointsByName points(m);

    // Open routes: the first point at the link's to-node.
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (m.loop_is_open[l.g] != kOpenRoute) return;
        if (const auto* ps = points.find(m.loop_link_to(l.k, l.g)))
            m.loop_link_to_change(l.k, l.g) = m.pressure_change[ps->front()];
    });

    // One common value for the closed loops: the first point at the to-node
    // of a closed-loop link, in loop, link, point order.
    const auto first = find_loop_link(m, [&](const LoopLink& l) {
        return m.loop_is_open[l.g] == kClosedLoop && points.find(m.loop_link_to(l.k, l.g));
    });
    if (first) m.shared_change = m.pressure_change[points.find(m.loop_link_to(first->k, first->g))->front()];
    // Every point at the downstream end of a closed-loop link takes it, for
    // the rest of the run.
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (m.loop_is_open[l.g] != kClosedLoop) return;
        const float rev = m.loop_link_reversed(l.k, l.g);
        if (rev != kAlongWalk && rev != kAgainstWalk) return;
        if (const auto* ps = points.find(downstream_end(m, l.k, l.g)))
            for (long long p : *ps) m.pressure_change[p] = m.shared_change;
    });

    // Device links take the value of the last point listed at their device
    // node.
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        if (m.loop_link_device_flag(k, g) != kDeviceLink) return;
        const float rev = m.loop_link_reversed(k, g);
        if (rev == kAlongWalk) {
            if (const auto* ps = points.find(m.loop_link_to(k, g)))
                m.loop_link_to_change(k, g) = m.pressure_change[ps->back()];
        } else if (rev == kAgainstWalk) {
            if (const auto* ps = points.find(m.loop_link_from(k, g)))
                m.loop_link_from_change(k, g) = m.pressure_change[ps->back()];
        }
    });
}

}  // namespace kanromo
