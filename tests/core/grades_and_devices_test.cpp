#include <gtest/gtest.h>

#include <array>

#include "core/hydraulics/stages.h"
#include "tests/support/case_names.h"
#include "tests/support/expected_lines.h"
#include "tests/support/network_fixture.h"
#include "tests/support/network_samples.h"

namespace kanromo {
namespace {

using test::DataFileText;
using test::PreparedNetwork;

// A route S → B → A → C from the source (low water level 100 m, high water
// level 120 m) with a pressure point at `point`.
DataFileText device_route(const std::string& point, const std::string& value) {
    DataFileText d = test::route_network({"S", "B", point, "C"}, {"100", "100", "100"}, {"0", "0", "0", "5"});
    d.set("水位レコード", "0.0001,120,100,0,0,1").set("加減圧", point + "," + value);
    return d;
}

// Runs the stages after the loop correction with the head losses given.
void grades_with_losses(PreparedNetwork& net, const std::vector<std::vector<double>>& losses) {
    net.flows_of_case(1);
    for (size_t g = 0; g < losses.size(); ++g)
        for (size_t k = 0; k < losses[g].size(); ++k)
            net.m.loop_link_head_loss(static_cast<long long>(k + 1), static_cast<long long>(g + 1)) = losses[g][k];
    set_link_end_data(net.ctx);
    compute_grades(net.ctx);
    if (net.m.pressure_point_count > 0) apply_pressure_devices(net.ctx);
    compute_static_levels(net.ctx);
    show_devices(net.ctx);
}

struct LinkLevels {
    float from_grade, to_grade, from_loss, to_loss, device_head, from_static, to_static;
};

void expect_link(const NetworkModel& m, long long k, long long g, const LinkLevels& e) {
    SCOPED_TRACE("link " + std::to_string(k) + " of loop " + std::to_string(g));
    EXPECT_FLOAT_EQ(m.loop_link_from_grade(k, g), e.from_grade);
    EXPECT_FLOAT_EQ(m.loop_link_to_grade(k, g), e.to_grade);
    EXPECT_FLOAT_EQ(m.loop_link_from_cum_loss(k, g), e.from_loss);
    EXPECT_FLOAT_EQ(m.loop_link_to_cum_loss(k, g), e.to_loss);
    EXPECT_FLOAT_EQ(m.loop_link_device_head(k, g), e.device_head);
    EXPECT_FLOAT_EQ(m.loop_link_from_static(k, g), e.from_static);
    EXPECT_FLOAT_EQ(m.loop_link_to_static(k, g), e.to_static);
}

TEST(Grades, CumulativeLossesAreRoundedToMillimetres) {
    DataFileText d = test::route_network({"S", "B", "A"}, {"100", "100"}, {"0", "0", "5"});
    d.set("水位レコード", "0.0001,120,100,0,0,0");
    // A loss of -1.2346 adds -1.235 to the stored 1.234 (1.23399997 in single).
    const float after_negative = static_cast<float>(static_cast<double>(1.234f) - 1.235);
    for (auto [second, to_loss] : {std::pair{0.5, 1.734f}, std::pair{-1.2346, after_negative}}) {
        SCOPED_TRACE("second loss " + std::to_string(second));
        PreparedNetwork net(d.text());
        grades_with_losses(net, {{1.2344, second}});
        expect_link(net.m, 1, 1, {100, 100 - 1.234f, 0, 1.234f, 0, 120, 120});
        expect_link(net.m, 2, 1, {100 - 1.234f, 100 - to_loss, 1.234f, to_loss, 0, 120, 120});
    }
}

TEST(Grades, JunctionsContinueFromTheEarlierLoop) {
    // Route 2 starts at node 2, where link 1 of route 1 ends; route 3 starts
    // at the source, which ends no link.
    DataFileText d = test::given_flow_network(
        "1,2,5,,100,100,0,100,100,0,1,1,0,0,2\n"
        "2,3,4,,100,100,0,100,100,0,1,1,0,1,2\n"
        "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "4,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "5,,,,0,0,0,0,0,0,0,0,0,1,0",
        "1,2,3\n\n2,4\n\n1,5", "1,10,0\n2,10,0\n3,10,1\n4,10,1\n5,10,1");
    PreparedNetwork net(d.text());
    grades_with_losses(net, {{1.2344, 0.5}, {0.33333}, {2.0004}});
    const NetworkModel& m = net.m;
    EXPECT_FLOAT_EQ(m.loop_link_from_cum_loss(1, 2), 1.234f);
    EXPECT_EQ(m.loop_link_to_cum_loss(1, 2), static_cast<float>(static_cast<double>(1.234f) + 0.33333));  // unrounded
    EXPECT_EQ(m.loop_link_from_cum_loss(1, 3), 0.0f);
    EXPECT_FLOAT_EQ(m.loop_link_to_cum_loss(1, 3), 2.0f);
    EXPECT_FLOAT_EQ(m.loop_link_from_grade(1, 3), 100.0f);
}

// One device at node A of the route S → B → A → C, losses 10, 5 and 4 m.
struct RouteDeviceCase {
    const char* name;
    const char* value;
    std::array<LinkLevels, 3> links;
    const char* label;  // of link 2, which ends at A; link 3 has none
};

void PrintTo(const RouteDeviceCase& c, std::ostream* os) { *os << c.name << " (A, " << c.value << ")"; }

struct RouteDevice : ::testing::TestWithParam<RouteDeviceCase> {};

TEST_P(RouteDevice, LevelsAndLabelOfTheDeviceLink) {
    const RouteDeviceCase& c = GetParam();
    PreparedNetwork net(device_route("A", c.value).text());
    grades_with_losses(net, {{10, 5, 4}});
    for (long long k = 1; k <= 3; ++k) expect_link(net.m, k, 1, c.links[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(net.m.loop_link_device_label(2, 1), c.label);
    EXPECT_EQ(net.m.loop_link_device_label(3, 1), "");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, RouteDevice,
    ::testing::Values(
        // Grade 85 at A brought down to 60; the valve's drop joins the
        // cumulative loss; the static level drops to the set level.
        RouteDeviceCase{"ReducingValve",
                        "-60",
                        {{{100, 90, 0, 10, 0, 120, 120}, {90, 60, 10, 40, -30, 120, 60}, {60, 56, 40, 44, 0, 60, 60}}},
                        "  減圧弁 = "},
        // The booster restarts the cumulative loss at its link's start.
        RouteDeviceCase{"BoosterPump",
                        "120",
                        {{{100, 90, 0, 10, 0, 120, 120}, {90, 120, 0, 5, 30, 120, 120}, {120, 116, 5, 9, 0, 120, 120}}},
                        "  ブ-スタ-ポンプ = "}),
    test::CaseName());

TEST(Devices, DesignPassTableLinesAndLabels) {
    struct Case {
        const char* point;
        const char* value;
        std::vector<std::string> table;
    } cases[] = {
        {"12", "-60", {"  12    減　圧　弁　　　     90.000    60.000   -30.000"}},
        {"12", "120", {"  12    ブ-スタ-ポンプ       90.000   120.000    30.000"}},
        {"12", "0", {}},  // a value of 0 is no device
        {"NODE12", "-60", {"  NODE12  減　圧　弁　　　     90.000    60.000   -30.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.point) + " " + c.value);
        PreparedNetwork net(device_route(c.point, c.value).text());
        net.m.diameters_fixed = 0;
        size_t before = net.run.log.lines.size();
        size_t prompts = net.run.prompter.shown.size();
        grades_with_losses(net, {{10, 5, 4}});
        std::vector<std::string> expected = {"", " 節点                        一次圧    二次圧    増減圧    ",
                                             "                               (m)       (m)       (m)     "};
        expected.insert(expected.end(), c.table.begin(), c.table.end());
        EXPECT_EQ(test::slice(net.run.log.lines, before, net.run.log.lines.size()), expected);
        EXPECT_EQ(net.run.prompter.shown.size(), prompts + 1);
    }
    // A device of value 0: no label, and its head keeps its sign.
    PreparedNetwork zero(device_route("A", "0").text());
    grades_with_losses(zero, {{10, 5, 4}});
    EXPECT_EQ(zero.m.loop_link_device_label(2, 1), "");
    EXPECT_FLOAT_EQ(zero.m.loop_link_device_head(2, 1), 5.0f);
}

TEST(Devices, ClosedLoopValvesShareTheFirstValue) {
    // Valves at node 4 (-35, listed first) and node 5 (-40): node 5 is the
    // to-node of loop 2's third link, found before node 4 (loop 3), so both
    // valves work with -40 from then on.
    DataFileText d = test::two_loop_network("0.0001");
    d.set("水位レコード", "0.0001,120,100,0,0,2").set("加減圧", "4,-35\n5,-40");
    PreparedNetwork net(d.text());
    net.flows_of_case(1);
    assign_pipe_kinds(net.ctx);
    correct_loop_flows(net.ctx);
    set_link_end_data(net.ctx);
    const NetworkModel& m = net.m;
    EXPECT_EQ(m.shared_change, -40.0f);
    EXPECT_EQ(m.pressure_change[1], -40.0f);
    EXPECT_EQ(m.pressure_change[2], -40.0f);
    EXPECT_EQ(m.loop_link_to_change(1, 3), -40.0f);    // 3→4, the valve at 4
    EXPECT_EQ(m.loop_link_from_change(4, 2), -40.0f);  // 5→2 against its pipe 2→5
    compute_grades(net.ctx);
    const float grade_at_4 = m.loop_link_to_grade(1, 3);
    apply_pressure_devices(net.ctx);
    // The device head of the closed loops comes from the first forward device
    // link (3→4) and the first point with a value.
    EXPECT_EQ(m.loop_device_head, static_cast<float>(static_cast<double>(grade_at_4) - 40));
}

TEST(Devices, SecondRouteFromTheSourceStartsAtTheSourceLevels) {
    // Route 2 starts at the source like route 1; it has no junction. Its
    // first link starts from the low water level (grades) and the high water
    // level (static levels), also with a booster on it.
    DataFileText d = test::given_flow_network(
        "1,2,4,,100,100,0,100,100,0,1,1,0,0,2\n"
        "2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
        "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "4,5,,,100,0,0,100,0,0,1,0,0,1,1\n"
        "5,,,,0,0,0,0,0,0,0,0,0,1,0",
        "1,2,3\n\n1,4,5", "1,10,0\n2,10,0\n3,10,1\n4,10,0\n5,10,1");
    d.set("水位レコード", "0.0001,120,100,0,0,1").set("加減圧", "3,-90");
    PreparedNetwork plain(d.text());
    grades_with_losses(plain, {{10, 5}, {3, 2}});
    expect_link(plain.m, 1, 2, {100, 97, 0, 3, 0, 120, 120});
    expect_link(plain.m, 2, 2, {97, 95, 3, 5, 0, 120, 120});

    d.set("水位レコード", "0.0001,120,100,0,0,2").set("加減圧", "3,-90\n4,130");
    PreparedNetwork booster(d.text());
    grades_with_losses(booster, {{10, 5}, {3, 2}});
    // Plain grade 97 at node 4 raised to 130 from the source level 100.
    expect_link(booster.m, 1, 2, {100, 130, 0, 3, 30, 120, 120});
    expect_link(booster.m, 2, 2, {130, 128, 3, 5, 0, 120, 120});
}

}  // namespace
}  // namespace kanromo
