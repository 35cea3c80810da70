#include "core/network/loop_link_walk.h"

#include <algorithm>
#include <cmath>

namespace kanromo {

namespace {

// Sorted by key, links of one key in walk order (loop, then link): the
// first of them is the one the walk meets first.
template <class Key>
void sort_keeping_walk_order(std::vector<std::pair<Key, LoopLink>>& links) {
    std::sort(links.begin(), links.end(), [](const std::pair<Key, LoopLink>& a, const std::pair<Key, LoopLink>& b) {
        if (a.first < b.first) return true;
        if (b.first < a.first) return false;
        return a.second.g < b.second.g || (a.second.g == b.second.g && a.second.k < b.second.k);
    });
}

template <class Key, class Wanted>
std::optional<LoopLink> find(const std::vector<std::pair<Key, LoopLink>>& links, const Wanted& key) {
    auto it = std::lower_bound(links.begin(), links.end(), key,
                               [](const std::pair<Key, LoopLink>& a, const Wanted& b) { return a.first < b; });
    if (it == links.end() || !(it->first == key)) return std::nullopt;
    return it->second;
}

}  // namespace

long long whole_count(double value, const char* name) { return table_index(value, name); }

long long links_of_loop(const NetworkModel& m, long long g) {
    return whole_count(m.loop_link_count[g], m.loop_link_count.name());
}

FirstLinks::FirstLinks(const NetworkModel& m) {
    long long links = 0;
    for_each_loop_link(m, [&](const LoopLink&) { ++links; });
    ending_at_.reserve(static_cast<size_t>(links));
    carrying_pipe_.reserve(static_cast<size_t>(links));
    for_each_loop_link(m, [&](const LoopLink& l) {
        ending_at_.emplace_back(std::string_view(m.loop_link_to(l.k, l.g)), l);
        // A pipe number that is not a number equals no number looked up.
        const double pipe = static_cast<double>(m.loop_link_pipe(l.k, l.g));
        if (!std::isnan(pipe)) carrying_pipe_.emplace_back(pipe, l);
    });
    sort_keeping_walk_order(ending_at_);
    sort_keeping_walk_order(carrying_pipe_);
}

std::optional<LoopLink> FirstLinks::ending_at(const std::string& node) const {
    return find(ending_at_, std::string_view(node));
}

std::optional<LoopLink> FirstLinks::carrying_pipe(double pipe) const { return find(carrying_pipe_, pipe); }

}  // namespace kanromo
