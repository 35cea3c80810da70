/*
 * PreparedNetwork reads a data file into a run's model when it is built. A test then drives the
 * stages of one case in order: start_case builds the case's tables, and flows_of_case adds the
 * device marks, node demand and starting flows.
 */
#include "tests/support/network_fixture.h"

#include <stdexcept>

#include "core/calculation.h"
#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/text/text_encoding.h"

namespace kanromo::test {

PreparedNetwork::PreparedNetwork(const std::string& data) : run(data), ctx(*run.ctx), m(run.ctx->model) {
    ctx.data.open(decode_data_file(data));
    read_input(ctx);
}

void PreparedNetwork::start_case(int k) {
    m.current_case = k;
    create_case_start_tables(ctx);
    create_flow_tables(ctx);
    create_link_result_tables(ctx);
}

void PreparedNetwork::flows_of_case(int k) {
    start_case(k);
    mark_device_links(ctx);
    build_node_demand(ctx);
    set_starting_flows(ctx);
}

long long PreparedNetwork::node(const std::string& name) const {
    // Node rows run from 1 to node_count. An unknown name throws std::logic_error.
    for (long long i = 1; i <= m.node_count; ++i)
        if (m.data_node_name[i] == name) return i;
    throw std::logic_error("no node " + name);
}

}  // namespace kanromo::test
