/*
 * All loop links are enumerated by one walk over loops 1 to loop_count and, within each, links 1
 * to links_of_loop, which stops at the first link the visitor rejects. for_each_loop_link passes a
 * visitor that never rejects, and find_first_link inverts the match so that the first matching
 * link ends the walk.
 */
#include "reports/loop_links.h"

#include "app/network_model.h"

namespace kanromo {

namespace {

// Visits the links until `visit` returns false; gives that link.
std::optional<LoopLink> walk(const NetworkModel& m, const std::function<bool(const LoopLink&)>& visit) {
    // Loops and links count from 1, so index 0 of loop_link_count is never read here.
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = links_of_loop(m, g);
        for (long long k = 1; k <= links; ++k) {
            LoopLink link{k, g, links};
            if (!visit(link)) return link;
        }
    }
    return std::nullopt;
}

}  // namespace

long long whole_count(double value, const char* name) { return table_index(value, name); }

long long links_of_loop(const NetworkModel& m, long long g) {
    return whole_count(m.loop_link_count[g], m.loop_link_count.name());
}

void for_each_loop_link(const NetworkModel& m, const std::function<void(const LoopLink&)>& visit) {
    walk(m, [&](const LoopLink& link) {
        visit(link);
        return true;
    });
}

std::optional<LoopLink> find_first_link(const NetworkModel& m, const std::function<bool(const LoopLink&)>& matches) {
    // With no matching link the walk runs out and gives nullopt.
    return walk(m, [&](const LoopLink& link) { return !matches(link); });
}

}  // namespace kanromo
