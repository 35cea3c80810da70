// Static levels at both ends of every loop link: the high water level,
// carried along the loops, taken again from an earlier loop at a junction,
// and dropped to the set level after every forward reducing valve.

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

void compute_static_levels(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "静水位の計算"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    const bool devices = m.pressure_point_count > 0;
    for_each_loop_link(m, [&](const LoopLink& l) {
        m.loop_link_from_static(l.k, l.g) = m.high_water_level;
        m.loop_link_to_static(l.k, l.g) = m.high_water_level;
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        float& fs = m.loop_link_from_static(k, g);
        float& ts = m.loop_link_to_static(k, g);
        const LinkRef junction = index.junction(k, g);
        // The level before the link: for a first link, the level of its
        // junction, or the high water level when it has none.
        float before;
        if (k > 1)
            before = m.loop_link_to_static(k - 1, g);
        else if (junction)
            before = m.loop_link_to_static(junction.link, junction.loop);
        else
            before = m.high_water_level;
        const bool dev = devices && m.loop_link_device_flag(k, g) == kDeviceLink;
        const float rev = m.loop_link_reversed(k, g);
        if (dev && (m.loop_link_from_change(k, g) > 0 || m.loop_link_to_change(k, g) > 0)) {
            fs = before;
            ts = fs;
        } else if (junction) {
            fs = m.loop_link_to_static(junction.link, junction.loop);
            ts = fs;
        } else if (dev && rev == kAlongWalk) {
            fs = before;
            ts = -m.loop_link_to_change(k, g);
        } else if (dev && rev == kAgainstWalk) {
            fs = before;
        } else if (g == 1 && k == 1) {
            fs = m.high_water_level;
            ts = m.high_water_level;
        } else {
            fs = before;
            ts = fs;
        }
    });
}

}  // namespace kanromo
