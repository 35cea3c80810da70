#pragma once
// The drawn course of a line: the levels at points along it, the distance
// being the pipe length walked from its first node. A device makes a step at
// its node (the downstream end of its pipe): the two sides stand at the same
// distance, the upstream levels carried along the device link up to it.

#include <string>
#include <vector>

#include "core/profile/line_view.h"

namespace kanromo::profile {

struct Station {
    double distance = 0;  // m from the line's first node
    double ground = 0;
    double grade = 0;
    double static_level = 0;
};

std::vector<Station> line_stations(const LineView& line);

// Where each node of the line stands: the first node at 0, then the to-node
// of every link (a closed loop ends at its first node again, with the grade
// it started from, as on the calculation sheet).
struct NodeMark {
    std::string name;
    double distance = 0;
    double ground = 0;
    double grade = 0;
};

std::vector<NodeMark> line_nodes(const LoopResult& loop);

// The smallest effective head along the drawn course (the upstream side of
// a device included), and the node where it occurs, the first such.
struct LeastHead {
    double head = 0;
    std::string node;
};

LeastHead least_effective_head(const LineView& line);

}  // namespace kanromo::profile
