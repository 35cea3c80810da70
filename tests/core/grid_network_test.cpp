// Generated grid networks: every variant of a few sizes is a valid data file
// that runs to the end; with the design the loops balance.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/grid_network.h"
#include "core/model/run_context.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using bench::GridNetworkOptions;

test::Calculation run_grid(const GridNetworkOptions& o) {
    test::Calculation c(bench::grid_network(o));
    c.start();
    return c;
}

// The residual of every loop in each iteration of the loop correction, from
// its progress lines ("修正回数  = n  管網番号 = g  計算精度  (Σh) = ｜r｜").
std::vector<std::vector<double>> correction_iterations(const std::vector<std::string>& log) {
    std::vector<std::vector<double>> iterations;
    for (const std::string& line : log) {
        if (line.rfind("修正回数", 0) != 0) continue;
        size_t loop_at = line.find("管網番号 = ");
        size_t residual_at = line.find("｜");
        if (loop_at == std::string::npos || residual_at == std::string::npos) continue;
        long loop = std::strtol(line.c_str() + loop_at + std::string("管網番号 = ").size(), nullptr, 10);
        if (loop == 1) iterations.emplace_back();
        if (iterations.empty()) continue;
        iterations.back().push_back(std::strtod(line.c_str() + residual_at + std::string("｜").size(), nullptr));
    }
    return iterations;
}

TEST(GridNetwork, RunsToTheEndInEveryVariant) {
    for (bool loop_heavy : {false, true}) {
        for (int nodes : {9, 25, 60, 100}) {
            for (bool design : {true, false}) {
                SCOPED_TRACE(std::to_string(nodes) + (design ? " nodes, designed" : " nodes, given diameters") +
                             (loop_heavy ? ", loop-heavy" : ""));
                GridNetworkOptions o;
                o.nodes = nodes;
                o.single_pipe_sides = loop_heavy;
                o.design = design;
                o.days = design ? 3 : 4;
                o.booster = o.valve = bench::grid_network_shape(o).laterals >= 2;
                test::Calculation c = run_grid(o);
                EXPECT_EQ(c.outcome, RunOutcome::Finished) << c.error_detail();
                EXPECT_EQ(c.ctx->model.node_count, nodes);
                EXPECT_FALSE(c.report_lines().empty());
            }
        }
    }
}

TEST(GridNetwork, ShapeStaysWithinTheFormat) {
    for (bool loop_heavy : {false, true}) {
        for (int nodes = 9; nodes <= 400; ++nodes) {
            GridNetworkOptions o;
            o.nodes = nodes;
            o.single_pipe_sides = loop_heavy;
            bench::GridNetworkShape s = bench::grid_network_shape(o);
            EXPECT_EQ(s.mesh_nodes + s.lateral_nodes, nodes);
            EXPECT_LE(s.loop_list_entries, 1000) << nodes;
            EXPECT_EQ(s.pipes, nodes - 1 + s.cells_per_side * s.cells_per_side) << nodes;
            EXPECT_NO_THROW(bench::grid_network(o)) << nodes;
        }
    }
    // The loop-heavy network of 400 nodes: 10 × 10 cells of one pipe a side
    // (220 pipes on closed loops) and 278 lateral nodes.
    GridNetworkOptions heavy;
    heavy.nodes = 400;
    heavy.single_pipe_sides = true;
    bench::GridNetworkShape s = bench::grid_network_shape(heavy);
    EXPECT_EQ(s.cells_per_side, 10);
    EXPECT_EQ(s.pipes, 499);
    EXPECT_EQ(s.lateral_nodes, 278);
    GridNetworkOptions o;
    o.nodes = 401;
    EXPECT_THROW(bench::grid_network(o), std::invalid_argument);
    o.nodes = 100;
    o.days = 20;
    EXPECT_THROW(bench::grid_network(o), std::invalid_argument);  // the trial tables hold 20 cases
    o.design = false;
    EXPECT_NO_THROW(bench::grid_network(o));
}

TEST(GridNetwork, DesignedLoopsBalanceAndNeighboursWalkSharedPipesBothWays) {
    GridNetworkOptions o;
    o.nodes = 100;
    o.days = 2;
    o.booster = o.valve = true;
    o.progress_flag = 1;
    test::Calculation c = run_grid(o);
    ASSERT_EQ(c.outcome, RunOutcome::Finished) << c.error_detail();
    const NetworkModel& m = c.ctx->model;

    // Replays the loop test of every correction: each loop in turn is
    // iterated until its residual is within the accuracy, and a correction
    // ends when the last loop is. Three corrections a case: the trial and the
    // sizing one of the design pass, and the final pass's.
    const double accuracy = 0.001;
    size_t corrections = 0, loop = 0;
    bool correcting = false;
    for (const std::vector<double>& residuals : correction_iterations(c.log.lines)) {
        ASSERT_EQ(residuals.size(), static_cast<size_t>(m.loop_count));
        if (!correcting) {
            correcting = true;
            loop = 0;
            ++corrections;
        }
        while (loop < residuals.size() && residuals[loop] <= accuracy) ++loop;
        if (loop == residuals.size()) correcting = false;
    }
    EXPECT_FALSE(correcting);
    EXPECT_EQ(corrections, 3u * 3u);

    // The mesh: 4 × 4 cells walked clockwise; the 24 inner sides of two
    // pipes each are walked both ways by the neighbouring cells.
    int closed = 0, shared = 0;
    for (long long g = 1; g <= m.loop_count; ++g) {
        if (m.loop_is_open[g] != 0) continue;
        ++closed;
        for (long long h = 1; h < g; ++h) {
            for (long long k = 1; k <= m.loop_link_count[g]; ++k) {
                for (long long j = 1; j <= m.loop_link_count[h]; ++j) {
                    if (m.loop_link_pipe(k, g) != m.loop_link_pipe(j, h)) continue;
                    ++shared;
                    EXPECT_EQ(m.loop_link_from(k, g), m.loop_link_to(j, h));
                    EXPECT_EQ(m.loop_link_reversed(k, g), 1 - m.loop_link_reversed(j, h));
                }
            }
        }
    }
    EXPECT_EQ(closed, 16);
    EXPECT_EQ(shared, 2 * 24);
    // One accumulation sweep: the records are in upstream order.
    EXPECT_EQ(m.accumulation_sweep_count, 1);
}

}  // namespace
}  // namespace kanromo
