#pragma once
// Indexes of the network built once per run, after the derived pipe tables:
// they answer the searches of the stages ("the first link of an earlier loop
// on the same pipe", "the first link ending at this node", "the used slots
// carrying this pipe") without scanning the whole network every time. Each
// answer is the match the scan in loop, link (or node, slot) order would
// find, including its "first" or "last match wins" rule.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/network/pipe_keyed_lists.h"

namespace kanromo {

struct RunContext;
struct NetworkModel;

// A loop link (link k of loop g); loop 0 means none.
struct LinkRef {
    int32_t link = 0;
    int32_t loop = 0;
    explicit operator bool() const { return loop != 0; }
};

// A link slot or upstream entry of a node; node = 0 means none.
struct SlotRef {
    int32_t slot = 0;
    int32_t node = 0;
    explicit operator bool() const { return node != 0; }
};

struct LinkIndex {
    long long link_stride = 1;  // max_loop_links + 1

    // Per loop link, at position(k, g) = g * link_stride + k:
    std::vector<LinkRef> earlier_same_pipe;  // first link of a loop before g on the same pipe
    std::vector<LinkRef> later_same_pipe;    // first link of a loop after g on the same pipe
    // The junction of the link: the first link (loop, then link order) of an
    // earlier loop that ends at the link's from-node.
    std::vector<LinkRef> junction_at;
    // The first node of the node data named as the link's from-node and
    // to-node, 0 when there is none.
    std::vector<int32_t> from_data_node;
    std::vector<int32_t> to_data_node;
    // The pressure points (in list order) at the link's from-node and
    // to-node: points_at_from / points_at_to give their range in `points`.
    std::vector<uint32_t> from_points_start;
    std::vector<uint32_t> to_points_start;
    std::vector<int32_t> points;

    // Every loop link of a pipe, in loop then link order.
    PipeKeyedLists<LinkRef> pipe_links;
    // The used slots (slot ≤ out count) carrying a pipe number, in record order.
    PipeKeyedLists<SlotRef> used_slots_of_pipe;
    // The last upstream entry (node, then entry 1..3 order) holding a pipe
    // number: the one list entry of the number.
    PipeKeyedLists<SlotRef> last_upstream_entry;
    // The first slot (node, then slot 1..3 order) holding a pipe number: the
    // one list entry of the number.
    PipeKeyedLists<SlotRef> first_slot_of_pipe;

    size_t position(long long link, long long loop) const { return static_cast<size_t>(loop * link_stride + link); }

    // The junction of link k of loop g (see junction_at).
    LinkRef junction(long long link, long long loop) const { return junction_at[position(link, loop)]; }

    // The pressure points at the from-node and at the to-node of a link.
    std::span<const int32_t> points_at_from(long long link, long long loop) const {
        const size_t at = position(link, loop);
        return {points.data() + from_points_start[at], from_points_start[at + 1] - from_points_start[at]};
    }
    std::span<const int32_t> points_at_to(long long link, long long loop) const {
        const size_t at = position(link, loop);
        return {points.data() + to_points_start[at], to_points_start[at + 1] - to_points_start[at]};
    }
};

// Builds the indexes of the current network.
LinkIndex build_link_index(const NetworkModel& m);

// The indexes of the run, built at their first use.
const LinkIndex& link_index(RunContext& ctx);

// A pipe number (or other whole number stored in single precision) as a key.
inline long long number_key(float value) { return static_cast<long long>(value); }

// Texts naming a link or a node in error details.
std::string link_text(const NetworkModel& m, long long link, long long loop);
std::string node_text(const NetworkModel& m, long long node);

}  // namespace kanromo
