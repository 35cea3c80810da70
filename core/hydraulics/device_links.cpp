// Device links and pressure changes: the loop links whose downstream end is
// a booster pump or reducing valve node, the ground heights of the link
// ends, and the pressure-change values of the ends.

#include <cstdint>
#include <span>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

// The pressure points at the downstream end of a loop link: its to-node when
// the pipe runs along the walk, its from-node when against it.
std::span<const int32_t> points_downstream(const LinkIndex& index, const NetworkModel& m, long long k, long long g) {
    const float rev = m.loop_link_reversed(k, g);
    if (rev == kAlongWalk) return index.points_at_to(k, g);
    if (rev == kAgainstWalk) return index.points_at_from(k, g);
    return {};
}

}  // namespace

void mark_device_links(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.pressure_point_count <= 0) return;
    StageScope stage(ctx, case_stage(ctx, "加減圧管路の判定"));
    const LinkIndex& index = link_index(ctx);
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (!points_downstream(index, m, l.k, l.g).empty()) m.loop_link_device_flag(l.k, l.g) = kDeviceLink;
    });
}

void set_link_end_data(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管路両端の地盤高と加減圧"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    for_each_loop_link(m, [&](const LoopLink& l) {
        const size_t at = index.position(l.k, l.g);
        if (const int32_t from = index.from_data_node[at]) m.loop_link_from_ground(l.k, l.g) = m.node_ground_height[from];
        if (const int32_t to = index.to_data_node[at]) m.loop_link_to_ground(l.k, l.g) = m.node_ground_height[to];
    });
    if (m.pressure_point_count <= 0) return;
    create_link_table(ctx, m.loop_link_from_change);
    create_link_table(ctx, m.loop_link_to_change);

    // Open routes: the first point at the link's to-node.
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (m.loop_is_open[l.g] != kOpenRoute) return;
        const auto ps = index.points_at_to(l.k, l.g);
        if (!ps.empty()) m.loop_link_to_change(l.k, l.g) = m.pressure_change[ps.front()];
    });

    // One common value for the closed loops: the first point at the to-node
    // of a closed-loop link, in loop, link, point order.
    const auto first = find_loop_link(m, [&](const LoopLink& l) {
        return m.loop_is_open[l.g] == kClosedLoop && !index.points_at_to(l.k, l.g).empty();
    });
    if (first) m.shared_change = m.pressure_change[index.points_at_to(first->k, first->g).front()];
    // Every point at the downstream end of a closed-loop link takes it, for
    // the rest of the run.
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (m.loop_is_open[l.g] != kClosedLoop) return;
        for (const int32_t p : points_downstream(index, m, l.k, l.g)) m.pressure_change[p] = m.shared_change;
    });

    // Device links take the value of the last point listed at their device
    // node.
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        if (m.loop_link_device_flag(k, g) != kDeviceLink) return;
        const auto ps = points_downstream(index, m, k, g);
        if (ps.empty()) return;
        if (m.loop_link_reversed(k, g) == kAlongWalk)
            m.loop_link_to_change(k, g) = m.pressure_change[ps.back()];
        else
            m.loop_link_from_change(k, g) = m.pressure_change[ps.back()];
    });
}

}  // namespace kanromo
