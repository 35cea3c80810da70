#include "core/profile/profile_frame.h"

#include <algorithm>
#include <cmath>

#include "core/profile/drawing_scale.h"

namespace kanromo::profile {

namespace {

// Ticks at least this far apart on the page, mm.
constexpr double kHeightTickGap = 8;
constexpr double kDistanceTickGap = 25;

}  // namespace

ProfileFrame fit_frame(const std::vector<Station>& stations, double min_head) {
    ProfileFrame frame;
    double length = stations.empty() ? 0 : stations.back().distance;
    double low = 0, high = 0;
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station& s = stations[i];
        double least = std::min({s.ground, s.grade, s.static_level});
        double most = std::max({s.ground + std::max(min_head, 0.0), s.grade, s.static_level});
        low = i == 0 ? least : std::min(low, least);
        high = i == 0 ? most : std::max(high, most);
    }
    // Room above and below the lines.
    double margin = (high - low) * 0.05 + 1;
    low -= margin;
    high += margin;

    double width = frame.right - frame.left - 2 * ProfileFrame::kInset;
    double height = frame.bottom - frame.top;
    frame.across_scale = standard_scale(std::max(length, 1.0) * 1000 / width);
    frame.distance_step = tick_step(kDistanceTickGap * frame.across_scale / 1000);
    frame.up_scale = standard_scale((high - low) * 1000 / height);
    // The bottom edge on a tick; when that pushes the top below the highest
    // line, the next scale.
    for (;;) {
        frame.height_step = tick_step(kHeightTickGap * frame.up_scale / 1000);
        frame.bottom_height = std::floor(low / frame.height_step) * frame.height_step;
        if (frame.top_height() >= high) break;
        frame.up_scale = standard_scale(frame.up_scale * 1.01);
    }
    return frame;
}

}  // namespace kanromo::profile
