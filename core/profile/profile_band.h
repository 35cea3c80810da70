#pragma once
// The band below a profile: one row each for the node names, the distance
// from the first node, the ground height, the hydraulic grade and the
// effective head, every value standing under its node.

#include <vector>

#include "core/profile/drawing.h"
#include "core/profile/profile_frame.h"
#include "core/profile/profile_stations.h"

namespace kanromo::profile {

// Adds the band with its top edge at `top` (mm); returns its bottom edge.
double add_profile_band(Page& page, const ProfileFrame& frame, const std::vector<NodeMark>& nodes, double top);

}  // namespace kanromo::profile
