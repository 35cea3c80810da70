#include <gtest/gtest.h>

#include <cmath>

#include "core/hydraulics/hazen_williams.h"
#include "core/hydraulics/stages.h"
#include "tests/support/data_builder.h"
#include "tests/support/network_fixture.h"
#include "tests/support/network_samples.h"

namespace kanromo {
namespace {

using test::DataFileText;
using test::PreparedNetwork;

void balance(PreparedNetwork& net) {
    net.flows_of_case(1);
    assign_pipe_kinds(net.ctx);
    correct_loop_flows(net.ctx);
}

TEST(LoopCorrection, TwoLoopsMatchAnIndependentSolution) {
    PreparedNetwork net(test::two_loop_network("0.0001").text());
    balance(net);
    const NetworkModel& m = net.m;
    // Pipe flows in the pipes' own directions from the loop links (loop 2:
    // 2→3, 3→6, 6→5 against 5→6, 5→2 against 2→5; loop 3: 3→4, 4→7, 7→6
    // against 6→7, 6→3 against 3→6).
    const double q23 = m.loop_link_flow(1, 2), q36 = m.loop_link_flow(2, 2), q56 = -m.loop_link_flow(3, 2),
                 q25 = -m.loop_link_flow(4, 2), q34 = m.loop_link_flow(1, 3), q47 = m.loop_link_flow(2, 3),
                 q67 = -m.loop_link_flow(3, 3);
    EXPECT_EQ(m.loop_link_flow(4, 3), -m.loop_link_flow(2, 2));  // the shared pipe

    // Continuity at every node (demands as stored in single precision).
    const double d3 = 0.005f, d4 = 0.010f, d5 = 0.005f, d6 = 0.010f, d7 = 0.020f;
    const double eps = 1e-8;
    EXPECT_NEAR(q23 + q25, d3 + d4 + d5 + d6 + d7, eps);
    EXPECT_NEAR(q23, d3 + q34 + q36, eps);
    EXPECT_NEAR(q34, d4 + q47, eps);
    EXPECT_NEAR(q25, d5 + q56, eps);
    EXPECT_NEAR(q36 + q56, d6 + q67, eps);
    EXPECT_NEAR(q47 + q67, d7, eps);

    // The solution of the same equations (zero head-loss sum around both
    // loops) by Newton's method, computed outside the program. A residual of
    // `accuracy` corresponds to a flow error of about accuracy / (1.85 Σ h/Q)
    // ≈ 0.0001 / (1.85 × 113) ≈ 5E-7 m3/s; the loop tested first may drift
    // again while the second is corrected, so allow ten times that.
    const double tolerance = 5e-6;
    EXPECT_NEAR(q23, 0.028733231717122283, tolerance);
    EXPECT_NEAR(q25, 0.021266768282877716, tolerance);
    EXPECT_NEAR(q34, 0.015869028023831985, tolerance);
    EXPECT_NEAR(q36, 0.0078642036932903, tolerance);
    EXPECT_NEAR(q47, 0.005869028023831985, tolerance);
    EXPECT_NEAR(q56, 0.016266768282877715, tolerance);
    EXPECT_NEAR(q67, 0.014130971976168015, tolerance);

    // Head losses carry the sign of their flows; the route never changes.
    EXPECT_LT(m.loop_link_head_loss(3, 2), 0);
    EXPECT_GT(m.loop_link_head_loss(1, 2), 0);
    EXPECT_EQ(m.loop_link_flow(1, 1), static_cast<double>(0.05f));
    EXPECT_EQ(m.loop_residual[1], 0.00009f);
}

TEST(LoopCorrection, ProgressLinesPerLoopAndIteration) {
    PreparedNetwork net(test::two_loop_network("0.0001", 1).text());
    size_t before = net.run.log.lines.size();
    balance(net);
    std::vector<std::string> lines(net.run.log.lines.begin() + static_cast<long>(before), net.run.log.lines.end());
    // The accumulation writes one line per node (7 nodes, one sweep).
    ASSERT_GT(lines.size(), 7u);
    lines.erase(lines.begin(), lines.begin() + 7);
    const int iterations = static_cast<int>(net.m.correction_count);
    ASSERT_GE(iterations, 2);
    ASSERT_EQ(lines.size(), static_cast<size_t>(3 * iterations));
    for (int i = 0; i < iterations; ++i) {
        std::string n = std::to_string(i + 1);
        EXPECT_EQ(lines[3 * i], "修正回数  = " + n + "  管網番号 = 1  計算精度  (Σh) = ｜9E-05｜");
        for (int g : {2, 3}) {
            // The residuals of loops 2 and 3 vary: only the start is fixed.
            const std::string start =
                "修正回数  = " + n + "  管網番号 = " + std::to_string(g) + "  計算精度  (Σh) = ｜";
            const std::string& line = lines[static_cast<size_t>(3 * i + g - 1)];
            EXPECT_EQ(line.substr(0, start.size()), start);
        }
    }
    // The last line of loop 3 shows a residual within the tolerance.
    EXPECT_LE(net.m.loop_residual[3], 0.0001f);
}

TEST(LoopCorrection, ToleranceOfTenOrMoreMakesNoIteration) {
    PreparedNetwork net(test::two_loop_network("10").text());
    balance(net);
    EXPECT_EQ(net.m.correction_count, 0.0f);
    EXPECT_EQ(net.m.loop_link_head_loss(1, 2), 0.0);
}

TEST(LoopCorrection, OpenRoutesAloneTakeOneIterationAndKeepTheirFlows) {
    PreparedNetwork net(test::small_network().text());
    net.flows_of_case(1);
    const double before = net.m.loop_link_flow(2, 1);
    correct_loop_flows(net.ctx);
    EXPECT_EQ(net.m.correction_count, 1.0f);
    EXPECT_EQ(net.m.loop_link_flow(2, 1), before);
    EXPECT_GT(net.m.loop_link_head_loss(2, 1), 0.0);
}

TEST(LoopCorrection, StartingFlowsOfSharedPipes) {
    // A route along the shared pipe 3→6 walks it like loop 2 does, yet takes
    // the negative of loop 2's flow, as every later loop on the same pipe.
    DataFileText d = test::two_loop_network("0.0001");
    d.set("管網", "1,2\n\n2,3,6,5,2\n\n3,4,7,6,3\n\n3,6\nE");
    PreparedNetwork net(d.text());
    net.flows_of_case(1);
    const NetworkModel& m = net.m;
    EXPECT_GT(m.loop_link_flow(2, 2), 0.0);  // 3→6 along its pipe
    EXPECT_EQ(m.loop_link_flow(4, 3), -m.loop_link_flow(2, 2));
    EXPECT_EQ(m.loop_link_flow(1, 4), -m.loop_link_flow(2, 2));
    // A link walked against its pipe starts with the negative pipe flow.
    EXPECT_EQ(m.loop_link_flow(3, 2), -static_cast<double>(m.up_pipe_flow(2, net.node("6"))));
    EXPECT_EQ(m.loop_link_c_value(1, 2), 130.0f);
}

TEST(LoopCorrection, RouteWithoutWaterTakesTheGuardFlowAndItsHeadLoss) {
    // A route to node 8, which draws no water, listed after the loops, its
    // starting flow set to zero. The zero flow takes the guard in the first
    // iteration; every later iteration computes the head loss at the guard
    // flow, and the last of them stays. The loops are corrected as without
    // the route.
    DataFileText d = test::two_loop_network("0.0001");
    d.set("節点接続",
          "1,2,,,300,0,0,100,0,0,1,0,0,0,1\n"
          "2,3,5,,200,200,0,300,400,0,1,1,0,1,2\n"
          "3,4,6,,200,200,0,350,450,0,1,1,0,1,2\n"
          "4,7,8,,200,150,0,500,250,0,1,1,0,1,2\n"
          "5,6,,,200,0,0,320,0,0,1,0,0,1,1\n"
          "6,7,,,200,0,0,380,0,0,1,0,0,2,1\n"
          "7,,,,0,0,0,0,0,0,0,0,0,2,0\n"
          "8,,,,0,0,0,0,0,0,0,0,0,1,0\n"
          "E,,,,0,0,0,0,0,0,0,0,0,0,0");
    d.set("管網", "1,2\n\n2,3,6,5,2\n\n3,4,7,6,3\n\n4,8\nE");
    d.set("指定流量", "1,10,0\n2,10,0\n3,10,5\n4,10,10\n5,10,5\n6,10,10\n7,10,20\n8,10,0");
    PreparedNetwork net(d.text());
    net.flows_of_case(1);
    assign_pipe_kinds(net.ctx);
    net.m.loop_link_flow(1, 4) = 0;
    correct_loop_flows(net.ctx);
    PreparedNetwork plain(test::two_loop_network("0.0001").text());
    balance(plain);
    const NetworkModel& m = net.m;
    ASSERT_EQ(m.loop_count, 4);
    ASSERT_GE(m.correction_count, 2.0f);
    EXPECT_EQ(m.correction_count, plain.m.correction_count);
    EXPECT_EQ(m.loop_link_flow(1, 4), 1E-15);
    const double resistance = hazen_williams::resistance_of(m.loop_link_c_value(1, 4), m.loop_link_diameter(1, 4));
    const double h = hazen_williams::head_loss(resistance, 1E-15, m.loop_link_length(1, 4));
    EXPECT_GT(h, 0.0);
    EXPECT_EQ(m.loop_link_head_loss(1, 4), h);
    EXPECT_EQ(m.link_head_loss_cum(1, 4), static_cast<float>(h));
    for (long long g : {2, 3}) {
        for (long long k = 1; k <= 4; ++k) {
            EXPECT_EQ(m.loop_link_flow(k, g), plain.m.loop_link_flow(k, g)) << k << ", " << g;
            EXPECT_EQ(m.loop_link_head_loss(k, g), plain.m.loop_link_head_loss(k, g)) << k << ", " << g;
        }
    }
}

TEST(LoopCorrection, EndlessCorrectionIsCapped) {
    // A tolerance below the residual an open route is given can never be met.
    test::Calculation run(test::small_network().set("水位レコード", "0.00001,100,90,0,0,0").text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(),
              "管網の流量修正が 10000 回の繰り返しで収まりません: 管網番号 1（Σh = 9E-05）、計算精度 1E-05"
              "（ケース 1 の管網流量の修正）");
}

TEST(LoopCorrection, ZeroDiameterEndsTheRunNamingTheLink) {
    // The pipe 2→3 written without a diameter has no pipe number; its link
    // takes the data of the slot, diameter 0 included.
    DataFileText d = test::small_network();
    d.set("節点接続",
          "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
          "2,3,,,0,0,0,100,0,0,1,0,0,1,1\n"
          "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
          "E,,,,0,0,0,0,0,0,0,0,0,0,0");
    test::Calculation run(d.text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(),
              "管網 1 の 2 番目の管（2 - 3） の損失水頭（口径）の計算でべき乗が計算できません（0 "
              "の負のべき乗、または負の数の小数乗）"
              "（ケース 1 の管網流量の修正）");
}

}  // namespace
}  // namespace kanromo
