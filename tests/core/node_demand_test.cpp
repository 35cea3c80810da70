#include <gtest/gtest.h>

#include "core/hydraulics/stages.h"
#include "tests/support/data_builder.h"
#include "tests/support/network_fixture.h"

namespace kanromo {
namespace {

using test::DataFileText;
using test::PreparedNetwork;

// A chain 1 → 2 → 3 → 4 → 5 over three days: node 2 has no puddling day and
// 100 m3/day of miscellaneous water, node 3 puddles on day 2, node 4 (the
// second soil) on day 1, node 5 is a sub-source.
DataFileText demand_network(int management_flag) {
    DataFileText d = test::small_network();
    d.set("制御レコード", "1,3,0,1,0,0,0,3,0,0,1,0")
        .set("水位レコード", "0.001,100,90,3,1,0")
        .set("散水パラメータ", "0.8," + std::to_string(management_flag) + ",1,2")
        .set("土壌名", "壌土,粘土")
        .set("代かき減水深", "100,120")
        .set("管理減水深", "20,15")
        .set("普通期減水深", "20,10")
        .insert_after("普通期減水深", "副水源", "5,0,10,10,0")
        .set("表題", "T,普通期,1日目,2日目,3日目")
        .set("節点接続",
             "1,2,,,100,0,0,100,0,0,1,0,0,0,1\n"
             "2,3,,,100,0,0,100,0,0,1,0,0,1,1\n"
             "3,4,,,100,0,0,100,0,0,1,0,0,1,1\n"
             "4,5,,,100,0,0,100,0,0,1,0,0,1,1\n"
             "5,,,,0,0,0,0,0,0,0,0,0,1,0\n"
             "E,,,,0,0,0,0,0,0,0,0,0,0,0")
        .set("管網", "1,2,3,4,5\nE")
        .set("面積", "1,0,10,0,0\n2,10000,9,0,1\n3,10000,9,2,1\n4,8640,9,1,2\n5,0,9,0,0")
        .set("雑給水の種類", "K,1000")
        .set("雑給水の単位数", "1,0\n2,100\n3,0\n4,0\n5,0");
    return d;
}

TEST(NodeDemand, PeriodsMiscellaneousWaterAndSubSources) {
    const double misc = 0.00116;       // 100 m3/day
    const double ordinary2 = 0.00289;  // 20 mm/day on 10000 m2 at 0.8: 2.8935 L/s → 2.89
    const double puddling3 = 0.01447;  // 100 mm/day: 14.4676 L/s
    // 1.5 L/s divided by the single-precision efficiency 0.8 is 1.87499997
    // L/s, which rounds to 1.87.
    const double ordinary4 = 0.00125, puddling4 = 0.015, management4 = 0.00187;
    struct Case {
        int flag;
        int k;
        double node3, node4, node5;
    } cases[] = {
        {0, 1, ordinary2, ordinary4, 1E-12},
        {0, 2, ordinary2, puddling4, -0.010},
        {0, 3, puddling3, management4, -0.010},
        {0, 4, ordinary2, management4, 1E-12},
        {1, 1, ordinary2, ordinary4, 1E-12},
        // Before its puddling day a node gets no management water.
        {1, 2, 1E-12, puddling4, -0.010},
        {1, 3, puddling3, management4, -0.010},
        {1, 4, ordinary2, management4, 1E-12},
    };
    for (const Case& c : cases) {
        PreparedNetwork net(demand_network(c.flag).text());
        net.start_case(c.k);
        build_node_demand(net.ctx);
        const NetworkModel& m = net.m;
        SCOPED_TRACE("management flag " + std::to_string(c.flag) + ", case " + std::to_string(c.k));
        EXPECT_EQ(m.node_outflow[1], 1E-12f);  // no area: never exactly 0
        // Node 2's outflow is the single sum of the rounded requirement and
        // the rounded miscellaneous water.
        EXPECT_EQ(m.node_outflow[2], static_cast<float>(misc + static_cast<double>(static_cast<float>(ordinary2))));
        EXPECT_EQ(m.node_outflow[3], static_cast<float>(c.node3));
        EXPECT_EQ(m.node_outflow[4], static_cast<float>(c.node4));
        EXPECT_EQ(m.node_outflow[5], static_cast<float>(c.node5));
        EXPECT_EQ(m.demand_misc[2], misc);
        EXPECT_EQ(m.demand_misc[3], 0.0);  // the rounded miscellaneous water of node 3 is 0
        double total = 0;
        for (int i = 1; i <= 5; ++i) total += m.node_outflow[i];
        EXPECT_EQ(m.total_outflow, total);
        EXPECT_EQ(m.trace_variant, 2.0f);
    }
}

TEST(NodeDemand, DemandPartsKeepWhatEachRuleStored) {
    PreparedNetwork net(demand_network(0).text());
    net.start_case(3);
    build_node_demand(net.ctx);
    const NetworkModel& m = net.m;
    // Node 3 on its puddling day: the management value set first stays in
    // its table.
    EXPECT_EQ(m.demand_puddling[3], static_cast<double>(0.01447f));
    EXPECT_EQ(m.demand_management[3], static_cast<double>(0.00289f));
    EXPECT_EQ(m.demand_normal[3], 0.0);
    // The sub-source replaces node 5's outflow but no demand part.
    EXPECT_EQ(m.demand_management[5], 0.0);
}

TEST(NodeDemand, GivenFlowsAndTheSecondFlowOption) {
    PreparedNetwork g(test::small_given_flow_network("1,10,0\n2,9,2.5\n3,8,3").text());
    g.start_case(1);
    build_node_demand(g.ctx);
    EXPECT_EQ(g.m.node_outflow[1], 1E-12f);
    EXPECT_EQ(g.m.node_outflow[2], 0.0025f);
    EXPECT_EQ(g.m.demand_given[3], static_cast<double>(0.003f));

    // Flow option 2 reads both tables but computes the demands from the areas.
    DataFileText both = test::small_network();
    both.set("制御レコード", "1,3,2,1,0,0,0,3,0,0,1,0").set("指定流量", "1,10,0\n2,9,2.5\n3,8,3");
    PreparedNetwork b(both.text());
    b.start_case(1);
    build_node_demand(b.ctx);
    EXPECT_EQ(b.m.node_outflow[2], 0.00289f);
    EXPECT_EQ(b.m.demand_given[2], 0.0);
}

TEST(NodeDemand, ZeroEfficiencyEndsTheRunNamingTheNode) {
    // Node 1 has no area but a soil, so its demand is computed too.
    test::Calculation run(test::small_network().set("散水パラメータ", "0,0,0,1").text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(),
              "節点 1 の散水効率で割った需要量の計算で 0 による割り算になりました（ケース 1 の節点需要量の計算）");
}

TEST(NodeDemand, ZeroEfficiencyNamesTheFirstNodeInTheOrderOfTheRules) {
    // Day 1: node 2 puddles and, with the management flag 1, has no
    // management water; node 3 has. The management rules come first for
    // all nodes, so node 3 is the one named.
    DataFileText d = demand_network(1);
    d.set("散水パラメータ", "0,1,1,2").set("面積", "1,0,10,0,0\n2,10000,9,1,1\n3,10000,9,0,1\n4,8640,9,0,2\n5,0,9,0,0");
    PreparedNetwork n(d.text());
    n.start_case(2);
    try {
        build_node_demand(n.ctx);
        ADD_FAILURE() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(std::string(e.what()), "節点 3 の散水効率で割った需要量の計算で 0 による割り算になりました");
    }
}

}  // namespace
}  // namespace kanromo
