#pragma once
// Walking the loop links of the network model for the reports: the number
// of links of a loop and the first link, in loop order and then link order,
// that meets a condition.

#include <functional>
#include <optional>

namespace kanromo {

struct NetworkModel;

// Link k of loop g.
struct LoopLink {
    long long k;
    long long g;
};

// `loop_link_count`[g] as a whole number.
long long links_of_loop(const NetworkModel& m, long long g);

// A stored count (single precision) as a whole number.
long long whole_count(double value, const char* name);

std::optional<LoopLink> find_first_link(const NetworkModel& m, const std::function<bool(const LoopLink&)>& matches);

}  // namespace kanromo
