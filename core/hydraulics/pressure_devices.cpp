// Booster pumps and reducing valves: the grades and cumulative losses of the
// loops reworked so that every device brings the grade at its node to the
// level its value prescribes, and the head each device adds or removes.

#include <cmath>
#include <cstdint>
#include <span>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

struct Devices {
    NetworkModel& m;
    const LinkIndex& index;

    Devices(RunContext& ctx) : m(ctx.model), index(link_index(ctx)) {}

    bool dev(long long k, long long g) const { return m.loop_link_device_flag(k, g) == kDeviceLink; }
    float rev(long long k, long long g) const { return m.loop_link_reversed(k, g); }
    bool open(long long g) const { return m.loop_is_open[g] == kOpenRoute; }
    bool closed(long long g) const { return m.loop_is_open[g] == kClosedLoop; }
    float fc(long long k, long long g) const { return m.loop_link_from_change(k, g); }
    float tc(long long k, long long g) const { return m.loop_link_to_change(k, g); }

    // The to-grade and to-cumulative loss before link k: element 0 of the
    // tables for the first link.
    float previous_grade(long long k, long long g) const { return m.loop_link_to_grade(k - 1, g); }
    float previous_loss(long long k, long long g) const { return m.loop_link_to_cum_loss(k - 1, g); }

    float store(double value, long long k, long long g) const {
        return store_single(value, "加減圧後の水位", [&] { return link_text(m, k, g); });
    }

    void open_route_heads() {
        for_each_loop_link(m, [&](const LoopLink& l) {
            const long long k = l.k, g = l.g;
            if (open(g) && rev(k, g) == kAlongWalk && dev(k, g) && !index.points_at_to(k, g).empty())
                m.loop_link_device_head(k, g) =
                    store(std::fabs(static_cast<double>(m.loop_link_to_grade(k, g)) - std::fabs(tc(k, g))), k, g);
        });
    }

    // The device head shared by every device link of the closed loops, from
    // the first forward device link of a closed loop and the first point with
    // a value.
    void closed_loop_head() {
        long long point = 0;
        for (long long p = 1; p <= m.pressure_point_count && point == 0; ++p)
            if (m.pressure_change[p] != 0) point = p;
        if (point == 0) return;
        const auto first = find_loop_link(
            m, [&](const LoopLink& l) { return closed(l.g) && rev(l.k, l.g) == kAlongWalk && dev(l.k, l.g); });
        if (!first) return;
        const double v = m.pressure_change[point];
        const double tg = m.loop_link_to_grade(first->k, first->g);
        m.loop_device_head = store(v < 0 ? tg + v : v - tg, first->k, first->g);
    }

    // The point deciding the grade of a device link: the first point at its
    // downstream end with a value.
    long long deciding_point(long long k, long long g) const {
        if (!dev(k, g)) return 0;
        const std::span<const int32_t> points = rev(k, g) == kAlongWalk     ? index.points_at_to(k, g)
                                                : rev(k, g) == kAgainstWalk ? index.points_at_from(k, g)
                                                                            : std::span<const int32_t>{};
        for (const int32_t p : points)
            if (m.pressure_change[p] != 0) return p;
        return 0;
    }

    void rework_grades(long long k, long long g) {
        float& fg = m.loop_link_from_grade(k, g);
        float& tg = m.loop_link_to_grade(k, g);
        const double h = m.loop_link_head_loss(k, g);
        const double dh = m.loop_link_device_head(k, g);
        // A first link without a junction starts from the grade the plain
        // grade computation gave it, not from the empty element before it.
        const float before = k == 1 ? fg : previous_grade(k, g);
        long long p = deciding_point(k, g);
        if (p != 0) {
            const bool booster = m.pressure_change[p] > 0;
            fg = before;
            if (rev(k, g) == kAlongWalk)
                tg = store(booster ? tg + dh : tg - dh, k, g);
            else
                tg = store(booster ? fg - dh : fg + dh, k, g);
        } else if (!(g == 1 && k == 1)) {
            fg = before;
            tg = store(static_cast<double>(fg) - h, k, g);
        }
    }

    // Cumulative losses of a link around its device: a reducing valve adds
    // its drop, a booster pump restarts the loss at the start of its link.
    // In the first rework (with the device heads of step one) the valve rows
    // apply to closed loops only; in the second (with the heads taken from
    // the grades) to every loop.
    void rework_losses(long long k, long long g, bool valves_on_every_loop) {
        float& fl = m.loop_link_from_cum_loss(k, g);
        float& tl = m.loop_link_to_cum_loss(k, g);
        const double h = m.loop_link_head_loss(k, g);
        const double dh = m.loop_link_device_head(k, g);
        const bool d = dev(k, g);
        const float r = rev(k, g);
        const bool valve_rows = valves_on_every_loop || closed(g);
        if (valve_rows && d && r == kAlongWalk && tc(k, g) < 0) {
            fl = previous_loss(k, g);
            tl = store(fl + dh, k, g);
        } else if (valve_rows && d && r == kAgainstWalk && fc(k, g) < 0) {
            fl = store(previous_loss(k, g) - dh, k, g);
        } else if (d && r == kAlongWalk && tc(k, g) > 0) {
            fl = 0;
            tl = store(h, k, g);
        } else if (d && r == kAgainstWalk && fc(k, g) > 0) {
            fl = 0;
        } else {
            fl = previous_loss(k, g);
            tl = store(fl + round3(h), k, g);
        }
    }

    // Continues a first link from the end of the earlier loop's link at its
    // start node; true when there is such a junction.
    bool continue_junction(long long k, long long g, bool grades) {
        if (k != 1) return false;
        LinkRef j = index.junction(1, g);
        if (!j) return false;
        const double h = m.loop_link_head_loss(1, g);
        if (grades) {
            m.loop_link_from_grade(1, g) = m.loop_link_to_grade(j.link, j.loop);
            m.loop_link_to_grade(1, g) = store(m.loop_link_from_grade(1, g) - h, 1, g);
        }
        m.loop_link_from_cum_loss(1, g) = m.loop_link_to_cum_loss(j.link, j.loop);
        m.loop_link_to_cum_loss(1, g) = store(m.loop_link_from_cum_loss(1, g) + h, 1, g);
        return true;
    }
};

}  // namespace

void apply_pressure_devices(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "ブースターポンプと減圧弁"));
    NetworkModel& m = ctx.model;
    Devices d(ctx);
    d.open_route_heads();
    d.closed_loop_head();
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (d.closed(l.g) && d.dev(l.k, l.g)) m.loop_link_device_head(l.k, l.g) = m.loop_device_head;
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (d.continue_junction(l.k, l.g, true)) return;
        d.rework_grades(l.k, l.g);
        d.rework_losses(l.k, l.g, false);
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        m.loop_link_device_head(k, g) = 0;
        if (!d.dev(k, g)) return;
        const double drop = std::fabs(static_cast<double>(m.loop_link_from_grade(k, g)) - m.loop_link_to_grade(k, g));
        m.loop_link_device_head(k, g) = d.store(round3(drop), k, g);
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (d.continue_junction(l.k, l.g, false)) return;
        d.rework_losses(l.k, l.g, true);
    });
}

}  // namespace kanromo
