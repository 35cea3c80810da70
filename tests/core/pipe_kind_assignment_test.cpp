#include <gtest/gtest.h>

#include "core/hydraulics/stages.h"
#include "tests/support/network_fixture.h"
#include "tests/support/network_samples.h"

namespace kanromo {
namespace {

TEST(PipeKinds, RangeWinsThenNumberThenNothing) {
    // Kinds: A [50, 140) C 95, PVC [140, 300) C 130, pvc [300, 350) C 120,
    // A again [900, 1000) C 90, B [0, 0) C 80.
    test::DataFileText d =
        test::route_network({"1", "2", "3", "4", "5", "6", "7", "8"}, {"100", "150", "175", "320", "400", "950", "500"},
                            {"0", "0", "0", "0", "0", "0", "0", "5"}, {"2", "0", "0", "0", "5", "0", "0"});
    d.set("制御レコード", "5,6,1,1,50,75,0,3,0,0,1,0")
        .set("管種名", "A,PVC,pvc,A,B")
        .set("C値", "95,130,120,90,80")
        .set("最小口径", "50,140,300,900,0")
        .set("口径上限", "140,300,350,1000,0");
    test::PreparedNetwork net(d.text());
    net.flows_of_case(1);
    assign_pipe_kinds(net.ctx);
    struct Expected {
        const char* kind;
        float c;
    } expected[] = {
        {"A", 95},     // 100 mm with kind 2 written: the range of A holds it
        {"PVC", 130},  // PVC below 175 mm
        {"PVC", 150},  // PVC of 175 mm
        {"pvc", 120},  // lower case never gets the fixed C
        {"B", 80},     // no range holds 400 mm: kind 5 as written
        {"A", 95},     // the range of the second A; C of the first kind named A
        {"", 95},      // no range, no kind: empty name, the default C of kind 1
    };
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(net.m.loop_link_kind_name(k, 1), expected[k - 1].kind) << "link " << k;
        EXPECT_EQ(net.m.loop_link_c_value(k, 1), expected[k - 1].c) << "link " << k;
    }
}

}  // namespace
}  // namespace kanromo
