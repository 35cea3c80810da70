#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/hydraulics/stages.h"
#include "tests/support/report_fixture.h"

namespace kanromo {
namespace {

using test::LinkValues;

struct LinkVelocities : test::ReportPages {};

TEST_F(LinkVelocities, HazenWilliamsGradientAndVelocity) {
    LinkValues a{.from = "A", .to = "B", .diameter = 0.2f, .c_value = 100, .flow = 0.02};
    LinkValues b{.from = "B", .to = "C", .diameter = 0.15f, .c_value = 130, .flow = -0.0125};
    LinkValues still{.from = "C", .to = "D", .diameter = 0, .c_value = 0, .flow = 0};  // no flow: nothing to check
    test::set_loops(m, {{1, 1, {a, b}}, {2, 0, {still}}});
    m.loop_link_gradient(1, 2) = 5;  // overwritten with zero
    m.loop_link_velocity(1, 2) = 5;
    compute_link_velocities(ctx);

    // 10.666 C^-1.85 D^-4.87 |Q|^1.85 and 0.35464 C D^0.63 G^0.54, worked
    // out separately in double.
    EXPECT_FLOAT_EQ(m.loop_link_gradient(1, 1), 0.0038805292f);
    EXPECT_FLOAT_EQ(m.loop_link_velocity(1, 1), 0.64185619f);
    EXPECT_FLOAT_EQ(m.loop_link_gradient(2, 1), 0.0040637353f);  // the sign of the flow does not matter
    EXPECT_FLOAT_EQ(m.loop_link_velocity(2, 1), 0.71365499f);
    // The velocity is, within the rounding of the constants, the flow over
    // the pipe's cross-section.
    for (auto [k, q, d] : {std::tuple{1, 0.02, 0.2}, std::tuple{2, 0.0125, 0.15}}) {
        SCOPED_TRACE("link " + std::to_string(k));
        double mean = q / (std::numbers::pi * d * d / 4);
        EXPECT_NEAR(m.loop_link_velocity(k, 1), mean, 0.01 * mean);
    }
    EXPECT_EQ(m.loop_link_gradient(1, 2), 0);
    EXPECT_EQ(m.loop_link_velocity(1, 2), 0);
}

TEST_F(LinkVelocities, UnusableLinkEndsTheRunNamingIt) {
    struct Case {
        float diameter, c_value;
        const char* values;  // as the detail names them
    };
    // The last one gives a gradient beyond the single range.
    for (Case c : {Case{0, 110, "流速係数 110、口径 0 m、流量 0.01 m3/s"},
                   Case{0.2f, 0, "流速係数 0、口径 0.2 m、流量 0.01 m3/s"},
                   Case{-0.2f, 110, "流速係数 110、口径 -0.2 m、流量 0.01 m3/s"},
                   Case{1e-30f, 110, "流速係数 110、口径 1E-30 m、流量 0.01 m3/s"}}) {
        SCOPED_TRACE("diameter " + std::to_string(c.diameter) + ", C " + std::to_string(c.c_value));
        LinkValues ok{.from = "A", .to = "B", .diameter = 0.2f, .c_value = 110, .flow = 0.01};
        LinkValues bad{.from = "B", .to = "C", .diameter = c.diameter, .c_value = c.c_value, .flow = 0.01};
        test::set_loops(m, {{7, 1, {ok, bad}}});
        try {
            compute_link_velocities(ctx);
            ADD_FAILURE() << "no error";
        } catch (const RunError& e) {
            const std::string detail = "管網 1 の 2 番目の管（B - C） の流速と動水勾配を計算できません（";
            EXPECT_EQ(std::string(e.what()), detail + c.values + "）");
        }
        EXPECT_TRUE(std::isfinite(m.loop_link_gradient(2, 1)));
    }
}

}  // namespace
}  // namespace kanromo
