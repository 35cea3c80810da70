// Loop flow correction: Hardy-Cross with the Hazen-Williams head loss. The
// closed loops are corrected one common amount per loop until each in turn
// meets the tolerance; open routes only carry head losses.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/field_format.h"
#include "app/run_context.h"
#include "app/run_error.h"
#include "app/run_statistics.h"
#include "hydraulics/arithmetic.h"
#include "hydraulics/case_tables.h"
#include "hydraulics/link_index.h"
#include "hydraulics/stages.h"

namespace kanromo {

namespace {

// The limit covers all loops together, because the iteration counter in correct_loop_flows is
// never reset between loops.
constexpr int kMaxIterations = 10000;

// Holds one call's working state: each iteration runs head_losses, corrections and apply in that
// order, each sweeping every loop in ascending number.
struct Correction {
    RunContext& ctx;
    NetworkModel& m;
    const LinkIndex& index;
    // 10.666 × C^−1.85 × D^−4.87 of every link, evaluated when the link's
    // head loss is first needed in this call (NaN until then). The product
    // keeps the order of the full expression, so the head losses are the
    // same to the last bit.
    std::vector<double> resistance;

    Correction(RunContext& c, const LinkIndex& i)
        : ctx(c), m(c.model), index(i),
          resistance(static_cast<size_t>((m.loop_count + 1) * i.link_stride), std::numeric_limits<double>::quiet_NaN()) {}

    // The first call for a link computes its Hazen-Williams factor through the checked power and
    // product, so a bad C value or diameter stops the run with the link named; later calls in the
    // same correction read the cached value.
    double link_resistance(long long k, long long g) {
        double& r = resistance[index.position(g, k)];
        if (std::isnan(r)) {
            const std::string where = link_text(m, k, g);
            double c = checked_power(m.loop_link_c_value(k, g), -1.85, "損失水頭（Ｃ値）", where);
            double d = checked_power(m.loop_link_diameter(k, g), -4.87, "損失水頭（口径）", where);
            r = checked_double(10.666 * c * d, "損失水頭", where);
        }
        return r;
    }

    // Links whose head loss an iteration computes: those whose pipe lies on
    // no earlier loop.
    long long evaluated_links() const {
        long long count = 0;
        for (long long g = 1; g <= m.loop_count; ++g)
            for (long long k = 1; k <= m.loop_link_count[g]; ++k)
                if (!index.earlier_same_pipe[index.position(g, k)]) ++count;
        return count;
    }

    void head_losses() {
        m.correction_count += 1;
        for (long long g = 1; g <= m.loop_count; ++g) {
            const long long links = static_cast<long long>(m.loop_link_count[g]);
            const bool closed = m.loop_is_open[g] == 0;
            for (long long k = 1; k <= links; ++k) {
                // A pipe shared with an earlier loop link is traversed the other way, so that
                // link's head loss and flow are copied here with their signs flipped, and no new
                // head loss is computed.
                LinkRef earlier = index.earlier_same_pipe[index.position(g, k)];
                double h;
                if (earlier) {
                    h = -m.loop_link_head_loss(earlier.link, earlier.loop);
                    m.loop_link_flow(k, g) = -m.loop_link_flow(earlier.link, earlier.loop);
                } else {
                    double q = m.loop_link_flow(k, g);
                    // Hazen-Williams: h = r × |q|^1.85 × length, then signed like q, so h/Q later
                    // comes out positive.
                    h = link_resistance(k, g) * std::pow(std::fabs(q), 1.85) * static_cast<double>(m.loop_link_length(k, g));
                    checked_double(h, "損失水頭", [&] { return link_text(m, k, g); });
                    if (q < 0) h = -h;
                }
                m.loop_link_head_loss(k, g) = h;
                // The running Σh is stored in single precision; for the last link it is the loop's
                // closure error.
                m.link_head_loss_cum(k, g) =
                    store_single(h + m.link_head_loss_cum(k - 1, g), "損失水頭の累計", [&] { return link_text(m, k, g); });
                // A closed loop's residual is |Σh|. An open loop always gets 0.00009, whatever its
                // head losses, so its check depends only on that constant against accuracy.
                if (k == links)
                    m.loop_residual[g] = closed ? std::fabs(m.link_head_loss_cum(k, g)) : 0.00009f;
            }
            // With progress on, each iteration logs one line per non-empty loop.
            if (links >= 1 && m.progress_flag != 0) {
                log_line(ctx, "修正回数  = " + plain_number_text(m.correction_count) + "  管網番号 = " +
                                  plain_number_text(m.loop_number[g]) + "  計算精度  (Σh) = ｜" +
                                  plain_number_text(m.loop_residual[g]) + "｜");
            }
        }
    }

    void corrections() {
        for (long long g = 1; g <= m.loop_count; ++g) {
            const long long links = static_cast<long long>(m.loop_link_count[g]);
            const bool closed = m.loop_is_open[g] == 0;
            for (long long k = 1; k <= links; ++k) {
                // A zero flow becomes 1E-15, in open loops too, so that h/Q never divides by zero.
                if (m.loop_link_flow(k, g) == 0) m.loop_link_flow(k, g) = 1E-15;
                if (!closed) continue;
                auto where = [&] { return link_text(m, k, g); };
                // h/Q is divided by 1000 here and the correction by 1000 again, and the two
                // cancel. With Σh = 0.37 and Σ(h/Q) = 2, the stored sum is 0.002 and ΔQ = −0.37 /
                // (1.85 × 0.002) / 1000 = −0.1, the same as −Σh / (1.85 Σ h/Q).
                m.link_hq(k, g) = store_single(m.loop_link_head_loss(k, g) / m.loop_link_flow(k, g) / 1000, "h/Q", where);
                m.link_hq_cum(k, g) = store_single(static_cast<double>(m.link_hq(k, g)) + m.link_hq_cum(k - 1, g), "Σh/Q", where);
                if (k == links) {
                    m.loop_hq_sum[g] = m.link_hq_cum(k, g);
                    if (m.loop_hq_sum[g] == 0) m.loop_hq_sum[g] = 1E-15f;
                    m.loop_flow_correction[g] = store_single(
                        -static_cast<double>(m.link_head_loss_cum(k, g)) / (1.85 * m.loop_hq_sum[g]) / 1000,
                        "補正流量", [&] { return "管網 " + std::to_string(g); });
                }
            }
        }
    }

    // Only closed loops change flow. A pipe shared with a later loop takes its own loop's
    // correction minus the neighbour's. With flow 1.0, ΔQ = −0.1 and the neighbour's ΔQ = 0.05, it
    // becomes 0.85, and the neighbour's copy then becomes −0.85.
    void apply() {
        for (long long g = 1; g <= m.loop_count; ++g) {
            if (m.loop_is_open[g] != 0) continue;
            const long long links = static_cast<long long>(m.loop_link_count[g]);
            for (long long k = 1; k <= links; ++k) {
                size_t at = index.position(g, k);
                LinkRef earlier = index.earlier_same_pipe[at];
                LinkRef later = index.later_same_pipe[at];
                if (earlier) {
                    m.loop_link_flow(k, g) = -m.loop_link_flow(earlier.link, earlier.loop);
                } else if (later) {
                    m.loop_link_flow(k, g) = m.loop_link_flow(k, g) + m.loop_flow_correction[g] -
                                             m.loop_flow_correction[later.loop];
                } else {
                    m.loop_link_flow(k, g) = m.loop_link_flow(k, g) + m.loop_flow_correction[g];
                }
            }
        }
    }

    [[noreturn]] void fail_unbalanced() {
        std::string loops;
        for (long long g = 1; g <= m.loop_count; ++g) {
            // Lists each loop still above accuracy, with its last Σh, so the message shows which
            // loops did not settle.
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
    // When correction_call_count is 2, the existing work tables are used as they stand.
    if (m.correction_call_count != 2) create_work_tables(ctx);
    Correction c(ctx, link_index(ctx));
    // Links are counted only when statistics are kept.
    const long long evaluations = statistics ? c.evaluated_links() : 0;
    // Starting at 10 makes each loop iterate at least once whenever accuracy is below 10.
    for (long long g = 1; g <= m.loop_count; ++g) m.loop_residual[g] = 10;
    int iterations = 0;
    // Each iteration updates every loop, but the while watches only the current one. A later loop
    // may already meet the tolerance when its turn comes, and earlier loops are not checked again.
    for (long long loop = 1; loop <= m.loop_count; ++loop) {
        while (m.loop_residual[loop] > m.accuracy) {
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
}

}  // namespace kanromo
