#pragma once
// The reports of a case, called by the case loop after the pipe summary: the
// print prompt and the diameter study table of the design pass, then (after
// the link velocities and gradients) the water-by-days table and the parts of
// the hydraulic calculation report.

namespace kanromo {

struct RunContext;

// The print prompt and the diameter study table of the design pass, and the
// pipe summary released (every pass).
void run_design_pass_reports(RunContext& ctx);
// The water-by-days table and the hydraulic calculation report of the final
// pass; nothing in the design pass.
void run_final_pass_reports(RunContext& ctx);

void print_diameter_study_table(RunContext& ctx);
void print_water_by_days_table(RunContext& ctx);
void print_node_data(RunContext& ctx);
void print_pipe_data(RunContext& ctx);
void print_calculation_sheet(RunContext& ctx);

}  // namespace kanromo
