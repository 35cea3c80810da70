#pragma once
// A network read from a data file and ready for the computation stages: the
// tests call the stages of one case themselves and look at the tables in
// between.

#include <string>

#include "core/model/run_context.h"
#include "tests/support/run_harness.h"

namespace kanromo::test {

struct PreparedNetwork {
    Calculation run;
    RunContext& ctx;
    NetworkModel& m;

    // Reads every section of the data file (prompts answered はい).
    explicit PreparedNetwork(const std::string& data);

    // Starts case `k` of the current pass: the case-start and flow tables,
    // and the result tables of the links.
    void start_case(int k);
    // Node demand, flow accumulation and starting flows of the case.
    void flows_of_case(int k);

    // The row of the node named `name` in the node tables.
    long long node(const std::string& name) const;
};

}  // namespace kanromo::test
