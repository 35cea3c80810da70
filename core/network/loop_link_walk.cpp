/*
 * Wraps the stored loop link counts as whole numbers and builds FirstLinks: one walk collects each
 * link's to-node name and pipe number, both lists are sorted with walk order kept among equal
 * keys, and each lookup is then a binary search whose first hit is the first link the walk would
 * meet. The run context keeps one FirstLinks, built at first use.
 */
#include "core/network/loop_link_walk.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/model/run_context.h"

namespace kanromo {

namespace {

// Sorted by key, links of one key in walk order (loop, then link): the
// first of them is the one the walk meets first.
template <class Key>
void sort_keeping_walk_order(std::vector<std::pair<Key, FirstLinks::Link>>& links) {
    std::sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
        if (a.first < b.first) return true;
        if (b.first < a.first) return false;
        // std::sort is not stable, so ties are broken by loop then link to keep walk order.
        return a.second.g < b.second.g || (a.second.g == b.second.g && a.second.k < b.second.k);
    });
}

template <class Key, class Wanted>
std::optional<FirstLinks::Link> find(const std::vector<std::pair<Key, FirstLinks::Link>>& links, const Wanted& key) {
    // lower_bound reaches the first entry of an equal key, the earliest in walk order.
    auto it = std::lower_bound(links.begin(), links.end(), key,
                               [](const std::pair<Key, FirstLinks::Link>& a, const Wanted& b) { return a.first < b; });
    if (it == links.end() || !(it->first == key)) return std::nullopt;
    return it->second;
}

}  // namespace

long long whole_count(double value, const char* name) { return table_index(value, name); }

long long links_of_loop(const NetworkModel& m, long long g) {
    return whole_count(m.loop_link_count[g], m.loop_link_count.name());
}

FirstLinks::FirstLinks(const NetworkModel& m) : m_(m) {
    long long links = 0;
    // A first walk counts the links so each vector allocates once.
    for_each_loop_link(m, [&](const LoopLink&) { ++links; });
    ending_at_.reserve(static_cast<size_t>(links));
    carrying_pipe_.reserve(static_cast<size_t>(links));
    for_each_loop_link(m, [&](const LoopLink& l) {
        const Link link{static_cast<int32_t>(l.k), static_cast<int32_t>(l.g)};
        ending_at_.emplace_back(std::string_view(m.loop_link_to(l.k, l.g)), link);
        // A pipe number that is not a number equals no number looked up.
        const double pipe = static_cast<double>(m.loop_link_pipe(l.k, l.g));
        // Leaving NaN out keeps the sort's ordering valid, since NaN compares false with
        // everything.
        if (!std::isnan(pipe)) carrying_pipe_.emplace_back(pipe, link);
    });
    sort_keeping_walk_order(ending_at_);
    sort_keeping_walk_order(carrying_pipe_);
}

std::optional<LoopLink> FirstLinks::loop_link(const std::optional<Link>& link) const {
    if (!link) return std::nullopt;
    // The loop's link count is read from the model again at each lookup.
    return LoopLink{link->k, link->g, links_of_loop(m_, link->g)};
}

std::optional<LoopLink> FirstLinks::ending_at(const std::string& node) const {
    return loop_link(find(ending_at_, std::string_view(node)));
}

std::optional<LoopLink> FirstLinks::carrying_pipe(double pipe) const { return loop_link(find(carrying_pipe_, pipe)); }

const FirstLinks& first_links(RunContext& ctx) {
    if (!ctx.first_links) ctx.first_links = std::make_shared<const FirstLinks>(ctx.model);
    return *ctx.first_links;
}

}  // namespace kanromo
