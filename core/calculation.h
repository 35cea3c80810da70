#pragma once

#include <string_view>

namespace kanromo {

struct RunContext;
struct NetworkModel;

enum class RunOutcome {
    Finished,   // normal end
    ErrorExit,  // ended through the error exit
    EndedByNo,  // ended by "いいえ" at a continue prompt
};

// One complete calculation on `ctx.model.input_file_name`. The host program
// terminates after it, whatever the outcome.
RunOutcome run_calculation(RunContext& ctx);

// Every case from the last to the first, twice when the diameters are
// designed (a design pass, then a final pass).
void compute_cases(RunContext& ctx);

// The reports of the current case after its pipe summary: the print prompt
// and diameter study table of the design pass, the link velocities and
// gradients, and the reports of the final pass.
void run_case_reports(RunContext& ctx);

// Creates the tables of the input with their fixed capacities
// (core/model/capacities.h) and those sized by the counts of the parameter
// sections.
void create_input_tables(NetworkModel& m);

// Reads the whole data file after the first prompt: the control record, the
// report channel opened, every section and the derived pipe tables.
void read_input(RunContext& ctx);

// The sections of read_input in their order, without the derived pipe
// tables: the connection tables per slot are still there afterwards.
void read_data_sections(RunContext& ctx);

// The end-of-run stage: end-time lines, closing, end message.
void finish_run(RunContext& ctx);

// The error exit: the detail line, the error window, the report channel
// closed.
void abort_run(RunContext& ctx, std::string_view detail);

}  // namespace kanromo
