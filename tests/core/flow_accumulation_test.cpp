/*
 * Tests of the flow accumulation stage, `build_node_demand`, which gathers the flows given at
 * nodes into the pipes toward node 1, sweeping over the nodes until node 1's pipe carries the
 * total. Each test builds a data file with `given_flows`, prepares it, starts case 1 and checks
 * the upstream pipe flows, the through flow at node 1 and the sweep count. The fault cases check
 * that bad networks stop through the error exit with their exact messages.
 */
#include <gtest/gtest.h>

#include "core/hydraulics/stages.h"
#include "tests/support/case_names.h"
#include "tests/support/data_builder.h"
#include "tests/support/network_fixture.h"

namespace kanromo {
namespace {

using test::DataFileText;
using test::PreparedNetwork;

// A network with flows given per node (L/s, one case), with the progress
// lines of the computation when asked for.
DataFileText given_flows(const std::string& connections, const std::string& loops, const std::string& flows,
                         bool progress_lines = false) {
    DataFileText d = test::small_given_flow_network(flows);
    // Each section is closed with its "E" record, so the callers pass only the node and loop
    // records.
    d.set("節点接続", connections + "\nE,,,,0,0,0,0,0,0,0,0,0,0,0").set("管網", loops + "\nE");
    if (progress_lines) d.set("制御レコード", "1,3,1,1,0,0,1,3,0,0,1,0");
    return d;
}

// Nodes 1 → 2 → 3, listed from node 1 down. The last two fields of each record are the pipes in
// and the pipes out: 0,1 for node 1, 1,1 for node 2 and 1,0 for the terminal node 3.
const std::string kChain =
    "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
    "2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
    "3,,,,0,0,0,0,0,0,0,0,0,1,0";

TEST(FlowAccumulation, ChainInOrderSettlesInOneSweep) {
    // Outflows of 2 and 3 L/s at nodes 2 and 3. The pipe into node 3 carries 0.003 m³/s, the pipe
    // into node 2 carries 0.003 + 0.002 = 0.005, and node 1 passes the whole 5 L/s.
    PreparedNetwork net(given_flows(kChain, "1,2,3", "1,0,0\n2,0,2\n3,0,3").text());
    net.start_case(1);
    build_node_demand(net.ctx);
    const NetworkModel& m = net.m;
    EXPECT_EQ(m.up_pipe_flow(1, 3), 0.003f);
    EXPECT_EQ(m.up_pipe_flow(1, 2), 0.005f);
    EXPECT_EQ(m.node_through_flow[1], 0.005f);
    EXPECT_EQ(m.accumulation_sweep_count, 1.0f);
}

// Node 3 comes before node 2 in the connection records, so one sweep does not bring the flow to
// node 1. The count shows a second sweep, and the total still arrives as 0.005.
TEST(FlowAccumulation, NodeListedBeforeItsUpstreamNodeNeedsASecondSweep) {
    const std::string out_of_order =
        "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
        "3,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "2,3,,,100,0,0,100,0,0,1,0,0,1,1";
    PreparedNetwork net(given_flows(out_of_order, "1,2,3", "1,0,0\n3,0,3\n2,0,2").text());
    net.start_case(1);
    build_node_demand(net.ctx);
    EXPECT_EQ(net.m.accumulation_sweep_count, 2.0f);
    EXPECT_EQ(net.m.node_through_flow[1], 0.005f);
}

TEST(FlowAccumulation, ThreePipesIntoATerminalNodeShareItsOutflow) {
    const std::string three_way =
        "1,A,B,C,100,100,100,100,100,100,1,1,1,0,3\n"
        "A,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
        "B,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
        "C,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
        "D,,,,0,0,0,0,0,0,0,0,0,3,0";
    PreparedNetwork net(given_flows(three_way, "1,A,D,B,1\n\n1,C,D", "1,0,0\nA,0,0\nB,0,0\nC,0,0\nD,0,10").text());
    net.start_case(1);
    build_node_demand(net.ctx);
    const NetworkModel& m = net.m;
    // D's 10 L/s is shared by its three incoming slots: 0.003 to each of the first two and the
    // remainder to the third.
    const long long d = net.node("D");
    EXPECT_FLOAT_EQ(m.up_pipe_flow(1, d), 0.003f);
    EXPECT_FLOAT_EQ(m.up_pipe_flow(2, d), 0.003f);
    // u3 is computed from the stored u1.
    EXPECT_EQ(m.up_pipe_flow(3, d),
              static_cast<float>(static_cast<double>(0.01f) - 2 * static_cast<double>(m.up_pipe_flow(1, d))));
    // The exact check above rebuilds u3 in double from the stored float u1, so it matches bit for
    // bit; this check only bounds the value near 0.004.
    EXPECT_FLOAT_EQ(m.up_pipe_flow(3, d), 0.004f);
}

// Totals of 0.1 L/s and −2 L/s. Neither makes a sweep, the pipe stays at zero, and node 1's
// through flow is left at 0.0001 both times.
TEST(FlowAccumulation, TinyOrNegativeTotalsMakeNoSweep) {
    for (const char* flows : {"1,0,0\n2,0,0.05\n3,0,0.05", "1,0,0\n2,0,-3\n3,0,1"}) {
        PreparedNetwork net(given_flows(kChain, "1,2,3", flows).text());
        net.start_case(1);
        build_node_demand(net.ctx);
        EXPECT_EQ(net.m.accumulation_sweep_count, 0.0f) << flows;
        EXPECT_EQ(net.m.up_pipe_flow(1, 3), 0.0f) << flows;
        EXPECT_EQ(net.m.node_through_flow[1], 0.0001f) << flows;
    }
}

// `log_from` returns the lines from the matched one on, so lines[1] and lines[2] are nodes 2 and 1
// with their running outflows.
TEST(FlowAccumulation, ProgressLinesInBothWordings) {
    // Given flows: L/s.
    test::Calculation given(given_flows(kChain, "1,2,3", "1,0,0\n2,0,2\n3,0,3", true).text());
    given.start();
    std::vector<std::string> lines =
        given.log_from("計算回数 =  1    TOTAL Q =     5.00    節点 3     の流出量 =       0.00");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "計算回数 =  1    TOTAL Q =     5.00    節点 2     の流出量 =       3.00");
    EXPECT_EQ(lines[2], "計算回数 =  1    TOTAL Q =     5.00    節点 1     の流出量 =       5.00");

    // Demands from areas: m3/s.
    test::Calculation areas(test::small_network().set("制御レコード", "1,3,0,1,0,0,1,3,0,0,1,0").text());
    areas.start();
    std::vector<std::string> m3 =
        areas.log_from("計算回数 =  1    TOTAL Q =     0.01    節点 3     の流出量 =     0.00");
    ASSERT_GE(m3.size(), 3u);
    EXPECT_EQ(m3[2], "計算回数 =  1    TOTAL Q =     0.01    節点 1     の流出量 =     0.01");
}

struct FaultCase {
    const char* name;
    DataFileText data;
    std::string detail;
};

// Lets gtest show the case name instead of the bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

struct AccumulationFault : ::testing::TestWithParam<FaultCase> {};

// The detail must match in full, including the closing part that names case 1 and the accumulation
// stage.
TEST_P(AccumulationFault, EndsThroughTheErrorExit) {
    test::Calculation run(GetParam().data.text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(), GetParam().detail);
}

// For NoNodes, the later `set` replaces the connection section that `given_flows` wrote, leaving
// only its "E" record.
INSTANTIATE_TEST_SUITE_P(
    FlowAccumulation, AccumulationFault,
    ::testing::Values(
        // Node 2 has two pipes out and three in: no split rule, so its
        // upstream pipe never receives a flow (and its second slot waits for
        // a pipe that is not there).
        FaultCase{"NodeWithoutASplitRule",
                  given_flows("1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
                              "2,3,,,100,0,0,100,0,0,1,0,0,3,2\n"
                              "3,,,,0,0,0,0,0,0,0,0,0,1,0",
                              "1,2,3", "1,0,0\n2,0,2\n3,0,3"),
                  "流量の集計が 5 回の計算でも節点 1 に届きません（下流の管に流量が届かない節点: 1, 2。"
                  "入・出の管の数に集計の規則がない節点か、上流の節点より前に書かれた節点がないか確かめてください）"
                  "（ケース 1 の流量の集計）"},
        // Every pipe carries a flow but node 1's pipe never reaches the
        // total.
        FaultCase{"NodeOneWithAnOutflowOfItsOwn", given_flows(kChain, "1,2,3", "1,0,1\n2,0,2\n3,0,3"),
                  "流量の集計が 5 回の計算でも節点 1 に届きません（節点 1 自身に流出量があるか、"
                  "節点 1 に入る流量が合計と合いません）（ケース 1 の流量の集計）"},
        FaultCase{
            "NoNodes",
            given_flows("1,2,,,100,0,0,100,0,0,1,0,0,0,1", "1,2", "").set("節点接続", "E,,,,0,0,0,0,0,0,0,0,0,0,0"),
            "節点がありません（節点接続の節の最初のレコードが「E」です）（ケース 1 の流量の集計）"},
        FaultCase{"FourPipesIntoATerminalNode",
                  given_flows("1,A,B,C,100,100,100,100,100,100,1,1,1,0,3\n"
                              "A,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
                              "B,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
                              "C,D,,,100,0,0,100,0,0,1,0,0,1,1\n"
                              "D,,,,0,0,0,0,0,0,0,0,0,4,0",
                              "1,A,D,B,1\n\n1,C,D", "1,0,0\nA,0,0\nB,0,0\nC,0,0\nD,0,10"),
                  "節点 D に入る管が 4 本あります（節点に入る管は 3 本まで）（ケース 1 の流量の集計）"}),
    test::CaseName());

}  // namespace
}  // namespace kanromo
