#include "core/profile/profile_stations.h"

#include <string>

namespace kanromo::profile {

std::string line_name(const ProfileLine& line) { return "管網 NO" + std::to_string(line.loop_number); }

std::vector<Station> line_stations(const ProfileLine& line) {
    std::vector<Station> stations;
    double start = 0;
    for (const ProfileLink& link : line.links) {
        double end = start + link.length;
        Station from{start, link.from_ground, link.from_grade, link.from_static};
        Station to{end, link.to_ground, link.to_grade, link.to_static};
        stations.push_back(from);
        if (link.device != DeviceKind::None && link.device_at_from) {
            // The device at the first node: the upstream levels run back
            // from the to-node to it.
            stations.push_back({start, link.from_ground, link.to_grade, link.to_static});
        } else if (link.device != DeviceKind::None) {
            // The upstream levels carried along the pipe to the device.
            stations.push_back({end, link.to_ground, link.from_grade, link.from_static});
        }
        stations.push_back(to);
        start = end;
    }
    return stations;
}

std::vector<NodeMark> line_nodes(const ProfileLine& line) {
    std::vector<NodeMark> nodes;
    if (line.links.empty()) return nodes;
    const ProfileLink& first = line.links.front();
    nodes.push_back({first.from, 0, first.from_ground, first.from_grade});
    double distance = 0;
    for (const ProfileLink& link : line.links) {
        distance += link.length;
        nodes.push_back({link.to, distance, link.to_ground, link.to_grade});
    }
    return nodes;
}

LeastHead least_effective_head(const ProfileLine& line) {
    LeastHead least;
    bool found = false;
    auto consider = [&](double head, const std::string& node) {
        if (!found || head < least.head) least = {head, node};
        found = true;
    };
    for (const ProfileLink& link : line.links) {
        consider(link.from_grade - link.from_ground, link.from);
        // The upstream side of a device, at the device's node.
        if (link.device != DeviceKind::None && link.device_at_from) consider(link.to_grade - link.from_ground, link.from);
        if (link.device != DeviceKind::None && !link.device_at_from) consider(link.from_grade - link.to_ground, link.to);
        consider(link.to_grade - link.to_ground, link.to);
    }
    return least;
}

}  // namespace kanromo::profile
