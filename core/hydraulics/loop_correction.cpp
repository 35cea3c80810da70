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
    const LinkIndex& index;
    CorrectionWork w;

    Correction(RunContext& c, const LinkIndex& i) : ctx(c), m(c.model), index(i), w(c.model, i.link_stride) {}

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

    // Links whose head loss an iteration computes: those whose pipe lies on
    // no earlier loop.
    long long evaluated_links() const {
        long long count = 0;
        w.for_each_link([&](const LoopLink& l) {
            if (!index.earlier_same_pipe[w.at(l.k, l.g)]) ++count;
        });
        return count;
    }

    void head_losses() {
        m.correction_count += 1;
        w.for_each_link([&](const LoopLink& l) {
            const long long k = l.k, g = l.g;
            const size_t at = w.at(k, g);
            const LinkRef earlier = index.earlier_same_pipe[at];
            double h;
            if (earlier) {
                const size_t e = w.at(earlier.link, earlier.loop);
                h = -w.head_loss[e];
                w.flow[at] = -w.flow[e];
            } else {
                const double q = w.flow[at];
                h = hazen_williams::head_loss(link_resistance(at, k, g), q, static_cast<double>(w.length[at]));
                checked_double(h, "損失水頭", [&] { return link_text(m, k, g); });
                if (q < 0) h = -h;
            }
            w.head_loss[at] = h;
            w.head_loss_cum[at] =
                store_single(h + w.head_loss_cum[at - 1], "損失水頭の累計", [&] { return link_text(m, k, g); });
            if (k == l.links) end_of_loop_residual(g, at);
        });
    }

    // After the last link of loop g: its residual, and its progress line.
    void end_of_loop_residual(long long g, size_t last) {
        float& residual = w.residual[static_cast<size_t>(g)];
        residual = w.closed[static_cast<size_t>(g)] ? std::fabs(w.head_loss_cum[last]) : kOpenRouteResidual;
        if (m.progress_flag != 0) {
            log_line(ctx, "修正回数  = " + plain_number_text(m.correction_count) +
                              "  管網番号 = " + plain_number_text(m.loop_number[g]) + "  計算精度  (Σh) = ｜" +
                              plain_number_text(residual) + "｜");
        }
    }

    void corrections() {
        w.for_each_link([&](const LoopLink& l) {
            const long long k = l.k, g = l.g;
            const size_t at = w.at(k, g);
            if (w.flow[at] == 0) w.flow[at] = kZeroFlowGuard;
            if (!w.closed[static_cast<size_t>(g)]) return;
            auto where = [&] { return link_text(m, k, g); };
            w.hq[at] = store_single(w.head_loss[at] / w.flow[at] / 1000, "h/Q", where);
            w.hq_cum[at] = store_single(static_cast<double>(w.hq[at]) + w.hq_cum[at - 1], "Σh/Q", where);
            if (k == l.links) {
                float& sum = w.hq_sum[static_cast<size_t>(g)];
                sum = w.hq_cum[at];
                if (sum == 0) sum = kZeroSumGuard;
                w.flow_correction[static_cast<size_t>(g)] = store_single(
                    -static_cast<double>(w.head_loss_cum[at]) / (hazen_williams::kFlowExponent * sum) / 1000,
                    "補正流量", [&] { return "管網 " + std::to_string(g); });
            }
        });
    }

    // Open routes keep their flows.
    void apply() {
        w.for_each_link([&](const LoopLink& l) {
            if (!w.closed[static_cast<size_t>(l.g)]) return;
            const size_t at = w.at(l.k, l.g);
            const LinkRef earlier = index.earlier_same_pipe[at];
            const LinkRef later = index.later_same_pipe[at];
            if (earlier) {
                w.flow[at] = -w.flow[w.at(earlier.link, earlier.loop)];
            } else if (later) {
                w.flow[at] = w.flow[at] + w.flow_correction[static_cast<size_t>(l.g)] -
                             w.flow_correction[static_cast<size_t>(later.loop)];
            } else {
                w.flow[at] = w.flow[at] + w.flow_correction[static_cast<size_t>(l.g)];
            }
        });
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
    const long long evaluations = statistics ? c.evaluated_links() : 0;
    for (long long g = 1; g <= m.loop_count; ++g) c.w.residual[static_cast<size_t>(g)] = kStartingResidual;
    int iterations = 0;
    for (long long loop = 1; loop <= m.loop_count; ++loop) {
        while (c.w.residual[static_cast<size_t>(loop)] > m.accuracy) {
            if (iterations == kMaxIterations) c.fail_unbalanced();
            c.head_losses();
            c.corrections();
            c.apply();
            ++iterations;
            if (statistics) {
                statistics->correction_iterations += 1;
                statistics->head_loss_evaluations += evaluations;
            }
        }
    }
    c.w.store(m);
}

}  // namespace kanromo
