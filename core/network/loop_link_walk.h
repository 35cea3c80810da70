#pragma once
// The walk over the loop links of the network model that every stage and
// report takes: loops g = 1..`loop_count`, and in each the links
// k = 1..`loop_link_count`[g], in that order. Also the first link that ends
// at a node or carries a pipe, found for all of them in one walk.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/network_model.h"

namespace kanromo {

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

// The walk: visit(const LoopLink&) for loops 1..loops and in each for links
// 1..links_of(g). A template, so that the loop correction's inner loop stays
// a plain loop.
template <class LinksOf, class Visit>
void walk_loop_links(long long loops, LinksOf&& links_of, Visit&& visit) {
    for (long long g = 1; g <= loops; ++g) {
        const long long links = links_of(g);
        for (long long k = 1; k <= links; ++k) visit(LoopLink{k, g, links});
    }
}

// The walk over every loop link of the model.
template <class Visit>
void for_each_loop_link(const NetworkModel& m, Visit&& visit) {
    walk_loop_links(
        m.loop_count, [&m](long long g) { return links_of_loop(m, g); }, visit);
}

// The first loop link in walk order for which matches(const LoopLink&) is
// true; the walk stops there.
template <class Matches>
std::optional<LoopLink> find_loop_link(const NetworkModel& m, Matches&& matches) {
    for (long long g = 1; g <= m.loop_count; ++g) {
        const long long links = links_of_loop(m, g);
        for (long long k = 1; k <= links; ++k) {
            const LoopLink link{k, g, links};
            if (matches(link)) return link;
        }
    }
    return std::nullopt;
}

// The first link, in walk order, whose to-node is a name, and the first
// whose pipe number is a number: both found for every name and number in one
// walk over the links, so that a report looks up each of its rows instead of
// walking the links again. The links are held in two arrays sorted by name
// and by number (walk order among equal keys), one allocation each for the
// whole report; the names are views of the model's `loop_link_to`, which a
// report does not change. A link is held as two 32-bit numbers (k, g).
class FirstLinks {
public:
    explicit FirstLinks(const NetworkModel& m);
    FirstLinks(const FirstLinks&) = delete;
    FirstLinks& operator=(const FirstLinks&) = delete;
    std::optional<LoopLink> ending_at(const std::string& node) const;
    std::optional<LoopLink> carrying_pipe(double pipe) const;

    struct Link {
        int32_t k;
        int32_t g;
    };

private:
    std::optional<LoopLink> loop_link(const std::optional<Link>& link) const;

    const NetworkModel& m_;
    std::vector<std::pair<std::string_view, Link>> ending_at_;
    std::vector<std::pair<double, Link>> carrying_pipe_;
};

struct RunContext;

// The first links of the run's network, found at their first use and kept
// for every later case and report of the run.
const FirstLinks& first_links(RunContext& ctx);

}  // namespace kanromo
