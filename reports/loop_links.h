#pragma once
// Walking the loop links of the network model for the reports: the number
// of links of a loop, every link in loop order and then link order, and the
// first link that meets a condition.

#include <functional>
#include <optional>

namespace kanromo {

struct NetworkModel;

// Link k of loop g, and the number of links of that loop.
struct LoopLink {
    long long k;
    long long g;
    long long links;
};

// `loop_link_count`[g] as a whole number.
long long links_of_loop(const NetworkModel& m, long long g);

// A stored count (single precision) as a whole number.
long long whole_count(double value, const char* name);

void for_each_loop_link(const NetworkModel& m, const std::function<void(const LoopLink&)>& visit);

std::optional<LoopLink> find_first_link(const NetworkModel& m, const std::function<bool(const LoopLink&)>& matches);

}  // namespace kanromo
