/*
 * Builds the data files of the computation tests on small_given_flow_network(), writing the
 * connection, loop and flow sections as text. route_network derives those sections from lists and
 * counts the cases from the flows. two_loop_network fixes a seven-node layout. add_design_criteria
 * changes a file in place, adding the design sections after 標準口径.
 */
#include "tests/support/network_samples.h"

#include <algorithm>

namespace kanromo::test {

DataFileText given_flow_network(const std::string& connections, const std::string& loops, const std::string& flows,
                                int cases) {
    std::string names = "T";
    // With cases 2 the title becomes "T,ケース1,ケース2", and the water level record's fourth field gets
    // 1, that is cases − 1.
    for (int c = 1; c <= cases; ++c) names += ",ケース" + std::to_string(c);
    DataFileText d = small_given_flow_network(flows);
    d.set("制御レコード", "1,6,1,1,50,75,0,3,0,0,1,0")
        .set("水位レコード", "0.0001,120,100," + std::to_string(cases - 1) + ",0,0")
        .set("表題", names)
        .set("管種名", "VP")
        .set("標準口径", "75,100,125,150,200,250")
        .set("節点接続", connections + "\nE,,,,0,0,0,0,0,0,0,0,0,0,0")
        .set("管網", loops + "\nE");
    return d;
}

DataFileText route_network(const std::vector<std::string>& nodes, const std::vector<std::string>& diameters,
                           const std::vector<std::string>& flows, const std::vector<std::string>& kinds) {
    std::string connections, loop, flow_table;
    for (size_t i = 0; i < nodes.size(); ++i) {
        bool last = i + 1 == nodes.size();
        // The first node gets 0 in the field before the last and every later node gets 1. The last
        // node's record has no downstream node and no pipe.
        std::string in = i == 0 ? "0" : "1";
        if (!connections.empty()) connections += "\n";
        if (last)
            connections += nodes[i] + ",,,,0,0,0,0,0,0,0,0,0," + in + ",0";
        else
            connections += nodes[i] + "," + nodes[i + 1] + ",,," + diameters[i] + ",0,0,100,0,0," +
                           (kinds.empty() ? std::string("1") : kinds[i]) + ",0,0," + in + ",1";
        loop += (i == 0 ? "" : ",") + nodes[i];
        // Each flow row is the name, 10, then the node's flows: node "B" with "2,3" gives
        // "B,10,2,3".
        flow_table += (i == 0 ? "" : "\n") + nodes[i] + ",10," + flows[i];
    }
    size_t cases = 1;
    // The case count is the number of values in the first node's flows: "2,3" gives 2 cases. Every
    // node's flows should hold that many values. diameters needs one entry per node but the last,
    // and kinds, when given, needs the same.
    if (!flows.empty()) cases = static_cast<size_t>(std::count(flows[0].begin(), flows[0].end(), ',')) + 1;
    return given_flow_network(connections, loop, flow_table, static_cast<int>(cases));
}

DataFileText two_loop_network(const std::string& accuracy, int progress) {
    DataFileText d = given_flow_network(
        "1,2,,,300,0,0,100,0,0,1,0,0,0,1\n"
        "2,3,5,,200,200,0,300,400,0,1,1,0,1,2\n"
        "3,4,6,,200,200,0,350,450,0,1,1,0,1,2\n"
        "4,7,,,200,0,0,500,0,0,1,0,0,1,1\n"
        "5,6,,,200,0,0,320,0,0,1,0,0,1,1\n"
        "6,7,,,200,0,0,380,0,0,1,0,0,2,1\n"
        "7,,,,0,0,0,0,0,0,0,0,0,2,0",
        "1,2\n\n2,3,6,5,2\n\n3,4,7,6,3", "1,10,0\n2,10,0\n3,10,5\n4,10,10\n5,10,5\n6,10,10\n7,10,20");
    // The progress value goes in the seventh control field, and the accuracy replaces the first
    // field of the water level record.
    d.set("制御レコード", "1,6,1,1,50,75," + std::to_string(progress) + ",3,0,0,1,0")
        .set("水位レコード", accuracy + ",100,90,0,0,0");
    return d;
}

void add_design_criteria(DataFileText& d, int cases) {
    std::string trial_d = "200", trial_i = "5";
    // There is one trial value per case: cases 3 gives "200,200,200" and "5,5,5".
    for (int c = 2; c <= cases; ++c) trial_d += ",200", trial_i += ",5";
    // The fourth control field becomes 0. Each insert goes after the section added just before it,
    // giving 標準口径, Dmin, Dmax, 仮口径, 仮勾配. If 標準口径 is absent, insert_after throws.
    d.set("制御レコード", "1,6,1,0,50,75,0,3,0,0,1,0")
        .insert_after("標準口径", "Dmin", "0,87.5,112.5,137.5,175,225")
        .insert_after("Dmin", "Dmax", "87.5,112.5,137.5,175,225,275")
        .insert_after("Dmax", "仮口径", trial_d)
        .insert_after("仮口径", "仮勾配", trial_i);
}

}  // namespace kanromo::test
