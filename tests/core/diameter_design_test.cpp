#include <gtest/gtest.h>

#include "core/hydraulics/stages.h"
#include "tests/support/network_fixture.h"
#include "tests/support/network_samples.h"

namespace kanromo {
namespace {

using test::DataFileText;
using test::PreparedNetwork;

// The diameter written in the C(j) column of a pipe summary line.
std::string summary_diameter(const std::string& line) {
    // "　" (3 bytes), two names of 5 and a space between them, then the
    // diameter in 4 cells.
    return line.substr(3 + 11, 4);
}

TEST(DiameterDesign, DesignedGivenAndTenMillimetreLinks) {
    // 20 L/s through a route of a designed link (1 mm), a given 150 mm link
    // and a 10 mm link; trial 200 mm and 5 per mille. At 200 mm the first
    // link's gradient sizes it to 171.9 mm, which rounds to 150 mm; the
    // 10 mm link is balanced at 10 mm and sized to 3420.9 mm, which lies in
    // no range and stays as computed (computed outside the program).
    DataFileText d = test::route_network({"1", "2", "3", "4"}, {"1", "150", "10"}, {"0", "0", "0", "20"});
    test::add_design_criteria(d, 1);
    PreparedNetwork net(d.text());
    net.flows_of_case(1);
    design_diameters(net.ctx);
    const NetworkModel& m = net.m;
    EXPECT_EQ(m.loop_link_diameter(1, 1), 0.15f);
    EXPECT_EQ(m.loop_link_diameter(2, 1), 0.15f);
    EXPECT_NEAR(m.loop_link_diameter(3, 1), 3.42085, 3.42085 * 1e-4);
    // The trial balance ran with the trial diameter and the input diameters:
    // gradients 0.0023883 at 200 mm and 5177.40 at 10 mm.
    EXPECT_NEAR(m.loop_link_trial_gradient(1, 1), 0.0023883380, 0.0023883380 * 1e-4);
    EXPECT_NEAR(m.loop_link_trial_gradient(3, 1), 5177.4018, 5177.4018 * 1e-4);
    EXPECT_EQ(m.correction_call_count, 2.0f);
    // The first case computed starts the running maximum.
    EXPECT_EQ(m.loop_link_max_diameter(1, 1), 0.15f);
}

TEST(DiameterDesign, MinimumAndStudyDiametersBoundTheResult) {
    // A tiny flow sizes the link below the study diameter (50 mm), which the
    // rounding maps to 75 mm; without rounding (minimum 0) it stays at 50 mm.
    DataFileText d = test::route_network({"1", "2"}, {"1"}, {"0", "0.01"});
    test::add_design_criteria(d, 1);
    PreparedNetwork rounded(d.text());
    rounded.flows_of_case(1);
    design_diameters(rounded.ctx);
    EXPECT_EQ(rounded.m.loop_link_diameter(1, 1), 0.075f);

    d.set("制御レコード", "1,6,1,0,50,0,0,3,0,0,1,0");
    PreparedNetwork unrounded(d.text());
    unrounded.flows_of_case(1);
    design_diameters(unrounded.ctx);
    EXPECT_EQ(unrounded.m.loop_link_diameter(1, 1), 0.05f);
}

TEST(DiameterDesign, LargestDiameterOverTheCasesIsKept) {
    // Flows of 9, 15 and 5 L/s in cases 1, 2 and 3 size the link to 125, 150
    // and 100 mm; computed in the order 3, 2, 1 the design pass shows 100,
    // 150 and 150 mm and the final pass uses 150 mm.
    DataFileText d = test::route_network({"1", "2"}, {"1"}, {"0,0,0", "9,15,5"});
    test::add_design_criteria(d, 3);
    test::Calculation run(d.text());
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    std::vector<std::string> diameters;
    for (const std::string& line : run.log.lines)
        if (line.rfind("　1     2     ", 0) == 0) diameters.push_back(summary_diameter(line));
    EXPECT_EQ(diameters, (std::vector<std::string>{" 100", " 150", " 150"}));
    EXPECT_EQ(run.ctx->model.loop_link_diameter(1, 1), 0.15f);
    EXPECT_EQ(run.ctx->model.loop_link_max_diameter(1, 1), 0.15f);
}

TEST(DiameterDesign, ZeroTrialGradientEndsTheRunNamingTheLink) {
    DataFileText d = test::route_network({"1", "2"}, {"1"}, {"0", "5"});
    test::add_design_criteria(d, 1);
    d.set("仮勾配", "0");
    test::Calculation run(d.text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(),
              "管網 1 の 1 番目の管（1 - 2） の口径（仮動水勾配）の計算で 0 による割り算になりました（ケース 1 "
              "の口径の設計）");
}

}  // namespace
}  // namespace kanromo
