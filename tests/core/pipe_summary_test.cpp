#include <gtest/gtest.h>

#include "core/hydraulics/stages.h"
#include "tests/support/network_fixture.h"
#include "tests/support/network_samples.h"

namespace kanromo {
namespace {

// The design-pass pipe summary of a chain of `pipes` pipes of 100 mm whose
// nodes stand 80 m below the grade (ground 10 m, no losses, low water level
// 90 m).
std::vector<std::string> summary_of_chain(int pipes, size_t* prompts) {
    std::vector<std::string> nodes, diameters, flows;
    for (int i = 1; i <= pipes + 1; ++i) {
        nodes.push_back(std::to_string(i));
        flows.push_back(i == pipes + 1 ? "1" : "0");
        if (i <= pipes) diameters.push_back("100");
    }
    test::DataFileText d = test::route_network(nodes, diameters, flows);
    d.set("水位レコード", "0.0001,120,90,0,0,0");
    test::PreparedNetwork net(d.text());
    net.flows_of_case(1);
    set_link_end_data(net.ctx);
    compute_grades(net.ctx);
    net.m.diameters_fixed = 0;
    size_t before = net.run.log.lines.size();
    size_t shown = net.run.prompter.shown.size();
    build_pipe_summary(net.ctx);
    *prompts = net.run.prompter.shown.size() - shown;
    return std::vector<std::string>(net.run.log.lines.begin() + static_cast<long>(before), net.run.log.lines.end());
}

// One column of a row: pipe j from node j to node j + 1.
std::string column(int j) {
    std::string from = std::to_string(j), to = std::to_string(j + 1);
    return "　" + from + std::string(5 - from.size(), ' ') + " " + to + std::string(5 - to.size(), ' ') + " 100   80.0";
}

const std::vector<std::string> kPageHead = {
    " ", "       --------------ケース1---------------", "",
    "   節   点   口径   水頭   節   点  　口径   水頭   節   点   口径   水頭"};

TEST(PipeSummary, SixtyFivePipesOnOnePage) {
    size_t prompts = 0;
    std::vector<std::string> lines = summary_of_chain(65, &prompts);
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), kPageHead.begin(), kPageHead.end());
    for (int r = 1; r <= 30; ++r) expected.push_back(column(r) + column(r + 30) + (r <= 5 ? column(r + 60) : ""));
    expected.insert(expected.end(), {"", "", " "});
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(prompts, 1u);
    EXPECT_EQ(column(1), "　1     2     100   80.0");  // 24 cells
}

TEST(PipeSummary, NinetyAndOneHundredPipes) {
    for (int pipes : {90, 100}) {
        size_t prompts = 0;
        std::vector<std::string> lines = summary_of_chain(pipes, &prompts);
        std::vector<std::string> expected = {""};
        expected.insert(expected.end(), kPageHead.begin(), kPageHead.end());
        for (int r = 1; r <= 30; ++r) expected.push_back(column(r) + column(r + 30) + column(r + 60));
        expected.insert(expected.end(), {"", ""});
        // The second page: its head, the rest of the pipes in one column, then
        // empty rows without a prompt.
        expected.insert(expected.end(), kPageHead.begin(), kPageHead.end());
        for (int r = 1; r <= 30; ++r) expected.push_back(90 + r <= pipes ? column(90 + r) : "");
        expected.push_back(" ");
        EXPECT_EQ(lines, expected) << pipes << " pipes";
        EXPECT_EQ(prompts, 1u) << pipes << " pipes";
    }
}

TEST(PipeSummary, TablesOfThePipes) {
    // A shared pipe takes names, diameter and kind from its first loop and
    // the head from the last link ending at its downstream node.
    test::PreparedNetwork net(test::two_loop_network("0.0001").text());
    net.flows_of_case(1);
    assign_pipe_kinds(net.ctx);
    correct_loop_flows(net.ctx);
    set_link_end_data(net.ctx);
    compute_grades(net.ctx);
    build_pipe_summary(net.ctx);
    const NetworkModel& m = net.m;
    // Pipe 5 is 3→6, on loop 2 (link 2, walked 3→6) and loop 3 (link 4, 6→3).
    EXPECT_EQ(m.pipe_summary_from[5], "3");
    EXPECT_EQ(m.pipe_summary_to[5], "6");
    EXPECT_EQ(m.pipe_summary_diameter[5], 200.0f);
    EXPECT_EQ(m.pipe_summary_kind[5], "VP");
    EXPECT_EQ(m.pipe_summary_head[5],
              static_cast<float>(static_cast<double>(m.loop_link_from_grade(4, 3)) - m.loop_link_from_ground(4, 3)));
}

}  // namespace
}  // namespace kanromo
