#include "core/network/link_index.h"

#include "core/model/capacities.h"
#include "core/model/run_context.h"
#include "core/model/table.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

LinkRef LinkIndex::junction(const std::string& from_node, long long loop) const {
    auto it = first_link_ending_at.find(from_node);
    if (it == first_link_ending_at.end() || it->second.loop >= loop) return {};
    return it->second;
}

LinkIndex build_link_index(const NetworkModel& m) {
    LinkIndex x;
    long long loops = m.loop_count;
    x.link_stride = table_index(m.max_loop_links, "loop_link_pipe") + 1;
    size_t size = static_cast<size_t>((loops + 1) * x.link_stride);
    x.earlier_same_pipe.assign(size, {});
    x.later_same_pipe.assign(size, {});

    for_each_loop_link(m, [&](const LoopLink& l) {
        const LinkRef ref{static_cast<int32_t>(l.k), static_cast<int32_t>(l.g)};
        x.pipe_links[number_key(m.loop_link_pipe(l.k, l.g))].push_back(ref);
        x.first_link_ending_at.emplace(m.loop_link_to(l.k, l.g), ref);
    });
    for (const auto& [pipe, links] : x.pipe_links) {
        for (const LinkRef& l : links) {
            size_t at = x.position(l.link, l.loop);
            if (links.front().loop < l.loop) x.earlier_same_pipe[at] = links.front();
            for (const LinkRef& other : links) {
                if (other.loop > l.loop) {
                    x.later_same_pipe[at] = other;
                    break;
                }
            }
        }
    }

    long long nodes = table_index(m.node_count, "node_name");
    for (int32_t n = 1; n <= nodes; ++n) {
        for (int32_t s = 1; s <= kSlotsPerNode; ++s) {
            long long pipe = number_key(m.link_pipe_number(s, n));
            x.first_slot_of_pipe.emplace(pipe, SlotRef{s, n});
            if (s <= m.node_out_count[n]) x.used_slots_of_pipe[pipe].push_back({s, n});
            x.last_upstream_entry[number_key(m.node_upstream_pipe(s, n))] = SlotRef{s, n};
        }
        x.first_data_node.emplace(m.data_node_name[n], n);
    }
    return x;
}

const LinkIndex& link_index(RunContext& ctx) {
    if (!ctx.link_index) ctx.link_index = std::make_shared<LinkIndex>(build_link_index(ctx.model));
    return *ctx.link_index;
}

std::string link_text(const NetworkModel& m, long long link, long long loop) {
    return "管網 " + std::to_string(loop) + " の " + std::to_string(link) + " 番目の管（" +
           m.loop_link_from(link, loop) + " - " + m.loop_link_to(link, loop) + "）";
}

std::string node_text(const NetworkModel& m, long long node) { return "節点 " + m.data_node_name[node]; }

}  // namespace kanromo
