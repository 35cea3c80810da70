#pragma once
// Walking the loop links of the network model for the reports: the number
// of links of a loop, every link in loop order and then link order, and the
// first link that ends at a node or carries a pipe.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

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

// The first link, in loop order and then link order, whose to-node is a
// name, and the first whose pipe number is a number: both found for every
// name and number in one walk over the links, so that a report looks up
// each of its rows instead of walking the links again.
class FirstLinks {
public:
    explicit FirstLinks(const NetworkModel& m);
    std::optional<LoopLink> ending_at(const std::string& node) const;
    std::optional<LoopLink> carrying_pipe(double pipe) const;

private:
    std::unordered_map<std::string, LoopLink> ending_at_;
    std::unordered_map<double, LoopLink> carrying_pipe_;
};

}  // namespace kanromo
