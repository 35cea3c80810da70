#pragma once
// The profile page of one loop or route: distance along the line across
// (the pipe length walked from its first node), height up, both at stated
// drawing scales. It shows the ground line, the hydraulic grade line and the
// static level, marks every node and every booster pump and reducing valve
// with its head change, and shades the effective head wherever it falls
// below the least head asked for. Below the drawing a band gives, under
// each node, its name, distance, ground height, grade and effective head.

#include <string>

#include "core/profile/drawing.h"
#include "core/profile/line_view.h"

namespace kanromo::profile {

struct PageHeading {
    std::string project_title;
    std::string case_name;
};

Page profile_page(const LineView& line, const PageHeading& heading, double min_head);

}  // namespace kanromo::profile
