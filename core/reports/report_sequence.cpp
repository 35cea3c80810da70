// The reports of one case, in order: in the design pass the print prompt and
// the diameter study table (with the print start time after case 1), and in
// every pass the release of the pipe summary; then, after the link
// velocities and gradients, in the final pass the water-by-days table and
// the selected parts of the hydraulic calculation report.

#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/model/run_log.h"
#include "core/reports/report_selection.h"
#include "core/reports/report_stages.h"

namespace kanromo {

namespace {

void ask_print(RunContext& ctx) {
    Answer answer = message_window(ctx, "印刷しますか", WindowKind::YesNo, "水理計算");
    ctx.model.print_requested = answer == Answer::Yes ? 1 : 0;
}

void log_print_start_time(RunContext& ctx) {
    std::string time = ctx.services.clock ? ctx.services.clock->time_of_day() : std::string("00:00:00");
    log_empty_line(ctx);
    log_empty_line(ctx);
    log_line(ctx, "            印刷開始時間  =  " + time);
    for (int i = 0; i < 15; ++i) log_empty_line(ctx);
    ask_continue(ctx);
}

// The pipe summary serves only the run log summary, the print prompt and
// the diameter study table.
void release_pipe_summary(NetworkModel& m) {
    m.pipe_summary_from.release();
    m.pipe_summary_to.release();
    m.pipe_summary_diameter.release();
    m.pipe_summary_kind.release();
    m.pipe_summary_head.release();
}

void print_hydraulic_report(RunContext& ctx) {
    HydraulicReportParts parts = hydraulic_report_parts(ctx.model.print_mode);
    if (parts.node_data) print_node_data(ctx);
    if (parts.pipe_data) print_pipe_data(ctx);
    if (parts.calculation_sheet) print_calculation_sheet(ctx);
}

}  // namespace

void run_design_pass_reports(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.diameters_fixed != kFinalPass && m.design_flag != 0) {
        ask_print(ctx);
        if (m.print_requested == 1) {
            print_diameter_study_table(ctx);
            if (m.current_case == 1) log_print_start_time(ctx);
        }
    }
    release_pipe_summary(m);
}

void run_final_pass_reports(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.diameters_fixed == kDesignPass) return;
    if (m.supply_report_flag != 0 && m.flow_option != 1) print_water_by_days_table(ctx);
    print_hydraulic_report(ctx);
}

}  // namespace kanromo
