#pragma once
// The computation driver and its stages, each a function over the run.

namespace kanromo {

struct RunContext;

void build_node_demand(RunContext& ctx);
void reset_case_counters(RunContext& ctx);
void accumulate_flows(RunContext& ctx);
void set_starting_flows(RunContext& ctx);
void correct_loop_flows(RunContext& ctx);
void design_diameters(RunContext& ctx);
void assign_pipe_kinds(RunContext& ctx);
void mark_device_links(RunContext& ctx);
void set_link_end_data(RunContext& ctx);
void compute_grades(RunContext& ctx);
void apply_pressure_devices(RunContext& ctx);
void compute_static_levels(RunContext& ctx);
void show_devices(RunContext& ctx);
void build_pipe_summary(RunContext& ctx);
// Gradient and velocity of every loop link, for the reports.
void compute_link_velocities(RunContext& ctx);

}  // namespace kanromo
