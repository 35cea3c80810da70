// Loop flow correction: Hardy-Cross with the Hazen-Williams head loss. The
// closed loops are corrected one common amount per loop until each in turn
// meets the tolerance; open routes only carry head losses.

#include <cmath>
#include <string>
#include <vector>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/correction_work.h"
#include "core/hydraulics/hazen_williams.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/model/run_statistics.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// The guard against endless iteration: loops that have not met the
// tolerance after this many iterations end the run naming them.
constexpr int kMaxIterations = 10000;

// Every loop starts unbalanced, so that each makes at least one iteration
// unless `accuracy` is 10 m or more.
constexpr float kStartingResidual = 10;

// The residual of an open route: it is never corrected, and meets any
// `accuracy` of 0.00009 or more at once.
constexpr float kOpenRouteResidual = 0.00009f;

// Stand in for a zero flow and a zero Σh/Q, so that the divisions by them
// stay finite.
constexpr double kZeroFlowGuard = 1E-15;
constexpr float kZeroSumGuard = 1E-15f;

struct Correction {
    RunContext& ctx;
    NetworkModel& m;
    CorrectionWork w;
    // The head losses of the fixed routes need computing in this iteration:
    // in the first, and after a zero flow of an open route took its guard.
    bool routes_stale = true;
    long long evaluations = 0;  // head losses computed, for the statistics

    Correction(RunContext& c, const LinkIndex& i) : ctx(c), m(c.model), w(c.model, i) {}

    // 10.666 × C^−1.85 × D^−4.87 of the link, evaluated at its first use in
    // the call with the powers checked.
    double link_resistance(size_t at, long long k, long long g) {
        double& r = w.resistance[at];
        if (std::isnan(r)) {
            auto where = [&] { return link_text(m, k, g); };
            double c = checked_power(m.loop_link_c_value(k, g), hazen_williams::kCExponent, "損失水頭（Ｃ値）", where);
            double d =
                checked_power(m.loop_link_diameter(k, g), hazen_williams::kDiameterExponent, "損失水頭（口径）", where);
            r = checked_double(hazen_williams::resistance(c, d), "損失水頭", where);
        }
        return r;
    }

    // The head losses of loop g and their running sum. A link on a pipe of
    // an earlier loop takes that link's head loss and flow with the sign
    // changed.
    void loop_head_losses(long long g) {
        const size_t base = w.at(0, g);
        const long long links = w.links[static_cast<size_t>(g)];
        float cum = w.head_loss_cum[base];
        for (long long k = 1; k <= links; ++k) {
            const size_t at = base + static_cast<size_t>(k);
            const int32_t earlier = w.earlier[at];
            double h;
            if (earlier != kNoLink) {
                h = -w.head_loss[static_cast<size_t>(earlier)];
                w.flow[at] = -w.flow[static_cast<size_t>(earlier)];
            } else {
                const double q = w.flow[at];
                double r = w.resistance[at];
                if (std::isnan(r)) r = link_resistance(at, k, g);
                h = hazen_williams::head_loss(r, q, static_cast<double>(w.length[at]));
                checked_double(h, "損失水頭", [&] { return link_text(m, k, g); });
                if (q < 0) h = -h;
                ++evaluations;
            }
            w.head_loss[at] = h;
            cum = store_single(h + cum, "損失水頭の累計", [&] { return link_text(m, k, g); });
            w.head_loss_cum[at] = cum;
        }
    }

    void head_losses() {
        m.correction_count += 1;
        const long long loops = static_cast<long long>(w.links.size()) - 1;
        for (long long g = 1; g <= loops; ++g) {
            const size_t loop = static_cast<size_t>(g);
            if (w.links[loop] == 0) continue;  // no last link: no residual, no progress line
            if (routes_stale || !w.fixed_route[loop]) {
                loop_head_losses(g);
                const size_t last = w.at(w.links[loop], g);
                w.residual[loop] = w.closed[loop] ? std::fabs(w.head_loss_cum[last]) : kOpenRouteResidual;
            }
            if (m.progress_flag != 0) log_progress(g);
        }
    }

    // The progress line of loop g after its head losses.
    void log_progress(long long g) {
        log_line(ctx, "修正回数  = " + plain_number_text(m.correction_count) +
                          "  管網番号 = " + plain_number_text(m.loop_number[g]) + "  計算精度  (Σh) = ｜" +
                          plain_number_text(w.residual[static_cast<size_t>(g)]) + "｜");
    }

    // A zero flow takes its guard, so that the divisions by it stay finite.
    // True when a flow did.
    bool guard_zero_flows(long long g) {
        const size_t base = w.at(0, g);
        const long long links = w.links[static_cast<size_t>(g)];
        bool guarded = false;
        for (long long k = 1; k <= links; ++k) {
            double& q = w.flow[base + static_cast<size_t>(k)];
            if (q == 0) {
                q = kZeroFlowGuard;
                guarded = true;
            }
        }
        return guarded;
    }

    // Σh/Q of closed loop g and its flow correction
    // ΔQ = −Σh / (n × Σh/Q) / 1000; a zero flow takes its guard first.
    void loop_correction(long long g) {
        const size_t base = w.at(0, g);
        const long long links = w.links[static_cast<size_t>(g)];
        float cum = w.hq_cum[base];
        for (long long k = 1; k <= links; ++k) {
            const size_t at = base + static_cast<size_t>(k);
            double q = w.flow[at];
            if (q == 0) w.flow[at] = q = kZeroFlowGuard;
            auto where = [&] { return link_text(m, k, g); };
            const float hq = store_single(w.head_loss[at] / q / 1000, "h/Q", where);
            w.hq[at] = hq;
            cum = store_single(static_cast<double>(hq) + cum, "Σh/Q", where);
            w.hq_cum[at] = cum;
        }
        float& sum = w.hq_sum[static_cast<size_t>(g)];
        sum = cum;
        if (sum == 0) sum = kZeroSumGuard;
        w.flow_correction[static_cast<size_t>(g)] =
            store_single(-static_cast<double>(w.head_loss_cum[base + static_cast<size_t>(links)]) /
                             (hazen_williams::kFlowExponent * sum) / 1000,
                         "補正流量", [&] { return "管網 " + std::to_string(g); });
    }

    void corrections() {
        const long long loops = static_cast<long long>(w.links.size()) - 1;
        bool route_guarded = false;
        for (long long g = 1; g <= loops; ++g) {
            const size_t loop = static_cast<size_t>(g);
            if (w.links[loop] == 0) continue;
            if (w.closed[loop]) {
                loop_correction(g);
            } else if (routes_stale || !w.fixed_route[loop]) {
                // A fixed route skipped here had no zero flow when it was
                // last guarded, and its flows have not changed since.
                route_guarded = guard_zero_flows(g) || route_guarded;
            }
        }
        routes_stale = route_guarded;
    }

    // Open routes keep their flows.
    void apply() {
        const long long loops = static_cast<long long>(w.links.size()) - 1;
        for (long long g = 1; g <= loops; ++g) {
            if (!w.closed[static_cast<size_t>(g)]) continue;
            const size_t base = w.at(0, g);
            const long long links = w.links[static_cast<size_t>(g)];
            const float own = w.flow_correction[static_cast<size_t>(g)];
            for (long long k = 1; k <= links; ++k) {
                const size_t at = base + static_cast<size_t>(k);
                const int32_t earlier = w.earlier[at];
                const int32_t later = w.later_loop[at];
                if (earlier != kNoLink) {
                    w.flow[at] = -w.flow[static_cast<size_t>(earlier)];
                } else if (later != 0) {
                    w.flow[at] = w.flow[at] + own - w.flow_correction[static_cast<size_t>(later)];
                } else {
                    w.flow[at] = w.flow[at] + own;
                }
            }
        }
    }

    [[noreturn]] void fail_unbalanced() {
        w.store(m);
        std::string loops;
        for (long long g = 1; g <= m.loop_count; ++g) {
            if (m.loop_residual[g] > m.accuracy)
                loops += (loops.empty() ? "" : ", ") + std::string("管網番号 ") + plain_number_text(m.loop_number[g]) +
                         "（Σh = " + plain_number_text(m.loop_residual[g]) + "）";
        }
        throw RunError("管網の流量修正が " + std::to_string(kMaxIterations) + " 回の繰り返しで収まりません: " + loops +
                           "、計算精度 " + plain_number_text(m.accuracy),
                       true);
    }
};

void create_work_tables(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    create_link_table(ctx, m.link_head_loss_cum);
    create_link_table(ctx, m.link_hq);
    create_link_table(ctx, m.link_hq_cum);
    create_link_table(ctx, m.loop_link_velocity);
    create_link_table(ctx, m.loop_link_gradient);
    m.loop_residual.create(m.loop_count);
    m.loop_hq_sum.create(m.loop_count);
    m.loop_flow_correction.create(m.loop_count);
}

}  // namespace

void correct_loop_flows(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管網流量の修正"));
    NetworkModel& m = ctx.model;
    RunStatistics* statistics = ctx.services.statistics;
    PhaseTimer timer(statistics, RunPhase::LoopCorrection);
    if (m.correction_call_count != kSecondCorrectionCall) create_work_tables(ctx);
    Correction c(ctx, link_index(ctx));
    CorrectionObserver* observer = statistics ? statistics->correction_observer : nullptr;
    if (observer) observer->correction_started(m);
    for (long long g = 1; g <= m.loop_count; ++g) c.w.residual[static_cast<size_t>(g)] = kStartingResidual;
    int iterations = 0;
    for (long long loop = 1; loop <= m.loop_count; ++loop) {
        while (c.w.residual[static_cast<size_t>(loop)] > m.accuracy) {
            if (iterations == kMaxIterations) c.fail_unbalanced();
            c.head_losses();
            c.corrections();
            c.apply();
            ++iterations;
            if (statistics) statistics->correction_iterations += 1;
        }
    }
    c.w.store(m);
    if (statistics) statistics->head_loss_evaluations += c.evaluations;
    if (observer) observer->correction_ended(m, iterations);
}

}  // namespace kanromo
