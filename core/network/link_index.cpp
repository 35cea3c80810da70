/*
 * Builds every LinkIndex table: a walk over the loop links fills the per-link and per-pipe tables,
 * a scan of nodes and their three slots fills the per-pipe slot lists, and pressure point names
 * become per-link ranges. Name lookups use hash maps whose emplace keeps the first match, which
 * gives the scan order rules. link_index() builds the result once and keeps it in the run context.
 */
#include "core/network/link_index.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/model/capacities.h"
#include "core/model/run_context.h"
#include "core/model/table.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

using SlotPairs = std::vector<std::pair<long long, SlotRef>>;

// The pairs reduced to the first (or, reversed before, the last) of each
// number, in scan order.
SlotPairs first_of_each(SlotPairs pairs) {
    // stable_sort keeps scan order among equal numbers, so unique then keeps the first of each.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                pairs.end());
    return pairs;
}

SlotPairs last_of_each(SlotPairs pairs) {
    // Reversing first makes the last in scan order the one that unique keeps.
    std::reverse(pairs.begin(), pairs.end());
    return first_of_each(std::move(pairs));
}

// The list starts (size positions + 1) and the points of every position,
// from the points listed at a node name and the node name of each position.
void list_points(const std::unordered_map<std::string, std::vector<int32_t>>& points_at_name,
                 const std::vector<const TableText*>& name_at, std::vector<uint32_t>& start,
                 std::vector<int32_t>& points) {
    start.assign(name_at.size() + 1, 0);
    for (size_t at = 0; at < name_at.size(); ++at) {
        // start[at] is where the position's points begin; a position without a name gets an empty
        // range (start[at] == start[at + 1]).
        start[at] = static_cast<uint32_t>(points.size());
        if (!name_at[at]) continue;
        auto it = points_at_name.find(*name_at[at]);
        if (it != points_at_name.end()) points.insert(points.end(), it->second.begin(), it->second.end());
    }
    // The closing entry lets the last position's range end be read like any other.
    start[name_at.size()] = static_cast<uint32_t>(points.size());
}

}  // namespace

LinkIndex build_link_index(const NetworkModel& m) {
    LinkIndex x;
    long long loops = m.loop_count;
    // With stride max_loop_links + 1, position(k, g) = g * stride + k never collides; e.g. 4 links
    // give stride 5, and link 3 of loop 2 sits at 13.
    x.link_stride = table_index(m.max_loop_links, "loop_link_pipe") + 1;
    size_t size = static_cast<size_t>((loops + 1) * x.link_stride);
    x.earlier_same_pipe.assign(size, {});
    x.later_same_pipe.assign(size, {});
    x.junction_at.assign(size, {});
    x.from_data_node.assign(size, 0);
    x.to_data_node.assign(size, 0);

    // Names looked up once here, so that no stage hashes a name per link.
    std::unordered_map<std::string, LinkRef> first_link_ending_at;
    std::unordered_map<std::string, int32_t> first_data_node;
    std::unordered_map<std::string, std::vector<int32_t>> points_at_name;  // in list order
    std::vector<const TableText*> from_name(size, nullptr), to_name(size, nullptr);

    std::vector<std::pair<long long, LinkRef>> links_of_pipes;
    for_each_loop_link(m, [&](const LoopLink& l) {
        const LinkRef ref{static_cast<int32_t>(l.k), static_cast<int32_t>(l.g)};
        links_of_pipes.emplace_back(number_key(m.loop_link_pipe(l.k, l.g)), ref);
        // emplace keeps the first link in walk order ending at each name.
        first_link_ending_at.emplace(m.loop_link_to(l.k, l.g), ref);
        from_name[x.position(l.k, l.g)] = &m.loop_link_from(l.k, l.g);
        to_name[x.position(l.k, l.g)] = &m.loop_link_to(l.k, l.g);
    });
    x.pipe_links = PipeKeyedLists<LinkRef>(links_of_pipes);
    for (const auto& [pipe, ref] : links_of_pipes) {
        const std::span<const LinkRef> links = x.pipe_links.of(pipe);
        size_t at = x.position(ref.link, ref.loop);
        // Links of a pipe are in loop order, so if the first is not of an earlier loop, none is.
        if (links.front().loop < ref.loop) x.earlier_same_pipe[at] = links.front();
        for (const LinkRef& other : links) {
            if (other.loop > ref.loop) {
                // The first later-loop link in that order is the one kept.
                x.later_same_pipe[at] = other;
                break;
            }
        }
    }

    long long nodes = table_index(m.node_count, "node_name");
    SlotPairs all_slots, used_slots, upstream_entries;
    for (int32_t n = 1; n <= nodes; ++n) {
        for (int32_t s = 1; s <= kSlotsPerNode; ++s) {
            long long pipe = number_key(m.link_pipe_number(s, n));
            all_slots.emplace_back(pipe, SlotRef{s, n});
            // Only slots up to the node's out count are used; all_slots and upstream_entries take
            // all three.
            if (s <= m.node_out_count[n]) used_slots.emplace_back(pipe, SlotRef{s, n});
            upstream_entries.emplace_back(number_key(m.node_upstream_pipe(s, n)), SlotRef{s, n});
        }
        // The first node of a repeated name wins.
        first_data_node.emplace(m.data_node_name[n], n);
    }
    x.used_slots_of_pipe = PipeKeyedLists<SlotRef>(used_slots);
    x.first_slot_of_pipe = PipeKeyedLists<SlotRef>(first_of_each(std::move(all_slots)));
    x.last_upstream_entry = PipeKeyedLists<SlotRef>(last_of_each(std::move(upstream_entries)));

    for (long long p = 1; p <= m.pressure_point_count; ++p)
        points_at_name[m.pressure_node_name[p]].push_back(static_cast<int32_t>(p));
    list_points(points_at_name, from_name, x.from_points_start, x.points);
    // Appended after the from points in the same vector, so the to ranges start past them.
    list_points(points_at_name, to_name, x.to_points_start, x.points);

    for_each_loop_link(m, [&](const LoopLink& l) {
        const size_t at = x.position(l.k, l.g);
        auto ending = first_link_ending_at.find(m.loop_link_from(l.k, l.g));
        // As the first link ending at the name comes earliest in walk order, an unset junction
        // means no earlier loop ends there.
        if (ending != first_link_ending_at.end() && ending->second.loop < l.g) x.junction_at[at] = ending->second;
        auto from = first_data_node.find(m.loop_link_from(l.k, l.g));
        if (from != first_data_node.end()) x.from_data_node[at] = from->second;
        auto to = first_data_node.find(m.loop_link_to(l.k, l.g));
        if (to != first_data_node.end()) x.to_data_node[at] = to->second;
    });
    return x;
}

const LinkIndex& link_index(RunContext& ctx) {
    // Built on the first call from the model as it then is, then reused for the run.
    if (!ctx.link_index) ctx.link_index = std::make_shared<LinkIndex>(build_link_index(ctx.model));
    return *ctx.link_index;
}

// Names the loop, the link's place in it and its two nodes for error details.
std::string link_text(const NetworkModel& m, long long link, long long loop) {
    return "管網 " + std::to_string(loop) + " の " + std::to_string(link) + " 番目の管（" +
           m.loop_link_from(link, loop) + " - " + m.loop_link_to(link, loop) + "）";
}

std::string node_text(const NetworkModel& m, long long node) { return "節点 " + m.data_node_name[node]; }

}  // namespace kanromo
