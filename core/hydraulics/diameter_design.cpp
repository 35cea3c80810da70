// Diameter design of a case in the design pass: balance the loops with the
// case's trial diameter, size every open diameter so that its link would have
// the trial gradient, bound and round it to a standard diameter, and keep
// the largest diameter of every link over the cases.

#include <cmath>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/hazen_williams.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

// Diameters are compared in mm rounded to single precision, so an input of
// 1 mm is exactly 1 and one of 10 mm exactly 10.
float in_mm(double metres) { return static_cast<float>(metres * 1000); }

// An input diameter of 1 mm marks a link whose diameter is designed.
constexpr float kDesignMarkMm = 1;

// Inputs from 10 mm on are given diameters in the trial balance; the sizing
// keeps only those above it, so an input of exactly 10 mm is sized.
constexpr float kSmallestGivenMm = 10;

double round_to_standard(const NetworkModel& m, double d) {
    float mm = in_mm(d);
    for (long long i = 1; i <= m.diameter_count; ++i) {
        if (mm >= m.diameter_dmin[i] && m.diameter_dmax[i] > mm) return static_cast<double>(m.diameter_list[i]) / 1000;
    }
    return d;
}

double sized_diameter(NetworkModel& m, long long k, long long g, double dt, double it) {
    auto where = [&] { return link_text(m, k, g); };
    m.loop_link_trial_gradient(k, g) =
        store_single(checked_divide(m.loop_link_head_loss(k, g), m.loop_link_length(k, g), "動水勾配（管路長）", where),
                     "動水勾配", where);
    double ratio = checked_divide(std::fabs(m.loop_link_trial_gradient(k, g)), it, "口径（仮動水勾配）", where);
    double d = dt * checked_power(ratio, hazen_williams::kSizingExponent, "口径", where);
    if (m.study_diameter > d) d = m.study_diameter;
    m.loop_link_sized_diameter(k, g) = d;
    if (m.minimum_diameter != 0) d = round_to_standard(m, d);
    return d;
}

// The largest diameter of every link over the cases computed so far; a pipe
// shared by two loops takes the same diameter in both.
void keep_running_maximum(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        if (m.current_case == m.case_count) {
            m.loop_link_max_diameter(k, g) = m.loop_link_diameter(k, g);
            return;
        }
        // The first link in loop, link order that is the link itself with a
        // diameter not above its maximum, or a link on the same pipe whose
        // maximum the diameter reaches; the link itself always ends the
        // search.
        for (const LinkRef& other : index.pipe_links.of(number_key(m.loop_link_pipe(k, g)))) {
            bool self = other.loop == g && other.link == k;
            if (self && m.loop_link_diameter(k, g) <= m.loop_link_max_diameter(k, g)) {
                m.loop_link_diameter(k, g) = m.loop_link_max_diameter(k, g);
                break;
            }
            if (m.loop_link_diameter(k, g) >= m.loop_link_max_diameter(other.link, other.loop)) {
                m.loop_link_max_diameter(k, g) = m.loop_link_diameter(other.link, other.loop);
                break;
            }
            if (self) break;
        }
    });
}

}  // namespace

void design_diameters(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "口径の設計"));
    NetworkModel& m = ctx.model;
    const long long c = m.current_case;
    const double dt = static_cast<double>(m.trial_diameter[c]) / 1000;
    const double it = static_cast<double>(m.trial_gradient[c]) / 1000;
    if (m.trial_diameter[c] > 0) m.correction_call_count = kFirstCorrectionCall;

    for_each_loop_link(m, [&](const LoopLink& l) {
        float x = in_mm(m.loop_link_input_diameter(l.k, l.g));
        if (x == kDesignMarkMm) {
            m.loop_link_diameter(l.k, l.g) = static_cast<float>(dt);
        } else if (x >= kSmallestGivenMm) {
            m.loop_link_diameter(l.k, l.g) = m.loop_link_input_diameter(l.k, l.g);
        }
    });

    correct_loop_flows(ctx);
    m.correction_call_count += 1;

    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        if (in_mm(m.loop_link_input_diameter(k, g)) > kSmallestGivenMm) {
            m.loop_link_diameter(k, g) = m.loop_link_input_diameter(k, g);
            m.loop_link_sized_diameter(k, g) = 0;
        } else {
            m.loop_link_diameter(k, g) =
                store_single(sized_diameter(m, k, g, dt, it), "口径", [&] { return link_text(m, k, g); });
        }
        if (m.minimum_diameter > m.loop_link_diameter(k, g)) m.loop_link_diameter(k, g) = m.minimum_diameter;
    });
    keep_running_maximum(ctx);
}

}  // namespace kanromo
