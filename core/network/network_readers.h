#pragma once
// Readers of the network description and the derived pipe tables, in the
// order the run driver calls them.

namespace kanromo {

struct RunContext;

void read_node_connections(RunContext& ctx);
void read_loop_list(RunContext& ctx);  // with the connection check and the loop composition echo
void read_node_data(RunContext& ctx);
void read_misc_water_and_pressure_points(RunContext& ctx);  // with the network summary
void build_derived_pipe_tables(RunContext& ctx);

}  // namespace kanromo
