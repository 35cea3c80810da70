#pragma once
// Indexes of the network built once per run, after the derived pipe tables:
// they answer the searches of the stages ("the first link of an earlier loop
// on the same pipe", "the first link ending at this node", "the used slots
// carrying this pipe") without scanning the whole network every time. Each
// answer is the match the scan in loop, link (or node, slot) order would
// find, including its "first" or "last match wins" rule.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // Every loop link of a pipe, in loop then link order.
    std::unordered_map<long long, std::vector<LinkRef>> pipe_links;
    // The first loop link (loop, then link order) whose to-node is the name.
    std::unordered_map<std::string, LinkRef> first_link_ending_at;
    // The used slots (slot ≤ out count) carrying a pipe number, in record order.
    std::unordered_map<long long, std::vector<SlotRef>> used_slots_of_pipe;
    // The last upstream entry (node, then entry 1..3 order) holding a pipe number.
    std::unordered_map<long long, SlotRef> last_upstream_entry;
    // The first slot (node, then slot 1..3 order) holding a pipe number.
    std::unordered_map<long long, SlotRef> first_slot_of_pipe;
    // The first node of the node data with the name.
    std::unordered_map<std::string, long long> first_data_node;

    size_t position(long long link, long long loop) const { return static_cast<size_t>(loop * link_stride + link); }

    // The junction of a link starting at `from_node` in loop g: the first
    // link of an earlier loop that ends at that node.
    LinkRef junction(const std::string& from_node, long long loop) const;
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
