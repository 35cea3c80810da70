// Hydraulic gradient and mean velocity of every loop link by the
// Hazen-Williams relation for a full circular pipe, for the reports of the
// case: the gradient from C value, diameter and flow, the velocity from C
// value, diameter and the stored gradient.

#include <cmath>

#include "core/hydraulics/hazen_williams.h"
#include "core/hydraulics/stages.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// Beyond the largest single (plus half a unit in the last place) a stored
// value would be infinite.
constexpr double kSingleLimit = 3.4028235677973366e38;

[[noreturn]] void throw_unusable_link(const NetworkModel& m, long long k, long long g) {
    throw RunError(link_text(m, k, g) + " の流速と動水勾配を計算できません（流速係数 " +
                   plain_number_text(m.loop_link_c_value(k, g)) + "、口径 " +
                   plain_number_text(m.loop_link_diameter(k, g)) + " m、流量 " +
                   plain_number_text(m.loop_link_flow(k, g)) + " m3/s）");
}

}  // namespace

void compute_link_velocities(RunContext& ctx) {
    StageScope stage(ctx, "流速と動水勾配の計算");
    NetworkModel& m = ctx.model;
    for_each_loop_link(m, [&](const LoopLink& link) {
        long long k = link.k, g = link.g;
        double q = m.loop_link_flow(k, g);
        if (q == 0) {
            m.loop_link_gradient(k, g) = 0;
            m.loop_link_velocity(k, g) = 0;
            return;
        }
        double c = m.loop_link_c_value(k, g);
        double d = m.loop_link_diameter(k, g);
        // The powers need a positive C value and diameter; anything else
        // would give an infinite or undefined gradient.
        if (!(c > 0) || !(d > 0) || !std::isfinite(q)) throw_unusable_link(m, k, g);
        double gradient = hazen_williams::gradient(hazen_williams::resistance_of(c, d), q);
        if (!(std::fabs(gradient) < kSingleLimit)) throw_unusable_link(m, k, g);
        float stored_gradient = static_cast<float>(gradient);
        double velocity = hazen_williams::velocity(c, d, stored_gradient);
        if (!(std::fabs(velocity) < kSingleLimit)) throw_unusable_link(m, k, g);
        m.loop_link_gradient(k, g) = stored_gradient;
        m.loop_link_velocity(k, g) = static_cast<float>(velocity);
    });
}

}  // namespace kanromo
