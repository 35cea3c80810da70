#pragma once
// The reports of a case, called by the computation driver after the pipe
// summary: the print prompt and the diameter study table of the design pass,
// the link velocities and gradients, the water-by-days table and the parts of
// the hydraulic calculation report.

namespace kanromo {

struct RunContext;

// The whole report sequence of the current case.
void run_report_sequence(RunContext& ctx);

void print_diameter_study_table(RunContext& ctx);
void compute_link_velocities(RunContext& ctx);
void print_water_by_days_table(RunContext& ctx);
void print_node_data(RunContext& ctx);
void print_pipe_data(RunContext& ctx);
void print_calculation_sheet(RunContext& ctx);

}  // namespace kanromo
