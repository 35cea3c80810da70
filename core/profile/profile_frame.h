#pragma once
// Where a profile is drawn on its page: the plotting area in millimetres and
// the scales that map distance along the line and height into it.

#include <vector>

#include "core/profile/profile_stations.h"

namespace kanromo::profile {

struct ProfileFrame {
    // The plotting area on the page, mm.
    double left = 34, right = 283, top = 36, bottom = 134;
    // Drawing scale denominators: across (distance) and up (height).
    double across_scale = 1;
    double up_scale = 1;
    // The height at the bottom edge, and the step of the height and distance
    // ticks, m.
    double bottom_height = 0;
    double height_step = 1;
    double distance_step = 1;

    // Distance along the line from the first node (m) to x on the page, and
    // height (m) to y; the first node stands a little inside the left edge.
    double x(double distance) const { return left + kInset + distance * 1000 / across_scale; }
    double y(double height) const { return bottom - (height - bottom_height) * 1000 / up_scale; }
    double top_height() const { return bottom_height + (bottom - top) * up_scale / 1000; }

    static constexpr double kInset = 3;
};

// The frame that holds every station of the line, and the least-head line
// above the ground, at the largest standard scales that fit.
ProfileFrame fit_frame(const std::vector<Station>& stations, double min_head);

}  // namespace kanromo::profile
