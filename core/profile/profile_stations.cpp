#include "core/profile/profile_stations.h"

namespace kanromo::profile {

namespace {

// The grade at the end of link k: a closed loop ends at its first node with
// the grade it started from, as the calculation sheet shows it.
double to_grade(const LoopResult& loop, size_t k) {
    if (!loop.open && k + 1 == loop.links.size()) return loop.links.front().from_grade_m;
    return loop.links[k].to_grade_m;
}

}  // namespace

std::vector<Station> line_stations(const LineView& line) {
    std::vector<Station> stations;
    const std::vector<WalkLink>& links = line.loop->links;
    for (size_t k = 0; k < links.size(); ++k) {
        const WalkLink& link = links[k];
        double end = link.cumulative_length_m;
        double start = end - link.length_m;
        stations.push_back({start, link.from_ground_m, link.from_grade_m, link.from_static_m});
        if (line.devices[k] && link.reversed) {
            // The device at the from-node: the upstream levels run back from
            // the to-node to it.
            stations.push_back({start, link.from_ground_m, link.to_grade_m, link.to_static_m});
        } else if (line.devices[k]) {
            stations.push_back({end, link.to_ground_m, link.from_grade_m, link.from_static_m});
        }
        stations.push_back({end, link.to_ground_m, to_grade(*line.loop, k), link.to_static_m});
    }
    return stations;
}

std::vector<NodeMark> line_nodes(const LoopResult& loop) {
    std::vector<NodeMark> nodes;
    if (loop.links.empty()) return nodes;
    const WalkLink& first = loop.links.front();
    nodes.push_back({first.from, first.cumulative_length_m - first.length_m, first.from_ground_m, first.from_grade_m});
    for (size_t k = 0; k < loop.links.size(); ++k) {
        const WalkLink& link = loop.links[k];
        nodes.push_back({link.to, link.cumulative_length_m, link.to_ground_m, to_grade(loop, k)});
    }
    return nodes;
}

LeastHead least_effective_head(const LineView& line) {
    LeastHead least;
    bool found = false;
    auto consider = [&](double head, const std::string& node) {
        if (!found || head < least.head) least = {head, node};
        found = true;
    };
    const std::vector<WalkLink>& links = line.loop->links;
    for (size_t k = 0; k < links.size(); ++k) {
        const WalkLink& link = links[k];
        consider(link.from_grade_m - link.from_ground_m, link.from);
        // The upstream side of a device, at the device's node.
        if (line.devices[k] && link.reversed) consider(link.to_grade_m - link.from_ground_m, link.from);
        if (line.devices[k] && !link.reversed) consider(link.from_grade_m - link.to_ground_m, link.to);
        consider(to_grade(*line.loop, k) - link.to_ground_m, link.to);
    }
    return least;
}

}  // namespace kanromo::profile
