#pragma once
// Readers of the parameter sections of the data file, in the order the run
// driver calls them.

namespace kanromo {

struct RunContext;

void read_control_record(RunContext& ctx);
void read_level_record(RunContext& ctx);
void read_irrigation_parameters(RunContext& ctx);
void read_title_and_cases(RunContext& ctx);
void read_pipe_kinds(RunContext& ctx);
void read_diameter_list(RunContext& ctx);
void read_design_criteria(RunContext& ctx);

}  // namespace kanromo
