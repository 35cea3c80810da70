#pragma once
// Small networks of the computation tests, as data files.

#include <string>
#include <vector>

#include "tests/support/data_builder.h"

namespace kanromo::test {

// A data file with flows given per node and case (L/s); no soil sections.
// `cases` is the number of cases (days + 1).
DataFileText given_flow_network(const std::string& connections, const std::string& loops, const std::string& flows,
                                int cases = 1);

// One route through the named nodes, pipes of the given diameters (mm) and
// 100 m, flows given per node (one value per case and node, L/s). The pipe
// kinds written are 1 unless given.
DataFileText route_network(const std::vector<std::string>& nodes, const std::vector<std::string>& diameters,
                           const std::vector<std::string>& flows, const std::vector<std::string>& kinds = {});

// Two closed loops sharing the pipe 3-6, fed by a route from the source:
//   2 — 3 — 4
//   |   |   |
//   5 — 6 — 7
// 200 mm pipes of C 130, flows given per node (L/s).
DataFileText two_loop_network(const std::string& accuracy, int progress = 0);

// Switches a data file to the design of diameters: design criteria with the
// standard diameters 75..250 mm, trial diameter 200 mm and trial gradient
// 5 per mille in every case.
void add_design_criteria(DataFileText& d, int cases);

}  // namespace kanromo::test
