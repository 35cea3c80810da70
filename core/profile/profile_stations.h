#pragma once
// The drawn course of a line: the levels at points along it, the distance
// being the pipe length walked from its first node. A device makes a step at
// its node: the two sides stand at the same distance, the grade of the
// upstream side carried through the device link up to the device.

#include <vector>

#include "core/profile/profile_line.h"

namespace kanromo::profile {

struct Station {
    double distance = 0;  // m from the line's first node
    double ground = 0;
    double grade = 0;
    double static_level = 0;
    double effective_head() const { return grade - ground; }
};

std::vector<Station> line_stations(const ProfileLine& line);

// Where each node of the line stands: the first node at 0, then the to-node
// of every link (a closed loop ends at its first node again).
struct NodeMark {
    std::string name;
    double distance = 0;
    double ground = 0;
    double grade = 0;
};

std::vector<NodeMark> line_nodes(const ProfileLine& line);

// The smallest effective head along the drawn course, and the node nearest
// to where it occurs.
struct LeastHead {
    double head = 0;
    std::string node;
};

LeastHead least_effective_head(const ProfileLine& line);

}  // namespace kanromo::profile
