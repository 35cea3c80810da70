// The computation driver: every case from the last to the first, twice when
// the diameters are designed (a design pass, then a final pass with the
// diameters it kept).

#include "app/run_context.h"
#include "app/run_statistics.h"
#include "hydraulics/case_tables.h"
#include "hydraulics/stages.h"
#include "reports/report_stages.h"

namespace kanromo {

namespace {

// Takes the current case through the stages in a fixed order and finishes by releasing the case's
// tables and resetting its counters for the next case. Diameters are designed only while
// diameters_fixed is 0.
void compute_case(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    create_case_start_tables(ctx);
    mark_device_links(ctx);
    {
        // The braces scope the timer, so only the demand build is timed as that phase; the reports
        // at 818 are timed the same way.
        PhaseTimer timer(ctx.services.statistics, RunPhase::Demand);
        build_node_demand(ctx);
    }
    m.node_through_flow.release();
    create_flow_tables(ctx);
    set_starting_flows(ctx);
    if (m.diameters_fixed == 0) design_diameters(ctx);
    assign_pipe_kinds(ctx);
    m.loop_link_trial_gradient.release();
    m.down_pipe_flow.release();
    m.up_pipe_flow.release();
    correct_loop_flows(ctx);
    release_correction_work_tables(ctx);
    create_link_result_tables(ctx);
    set_link_end_data(ctx);
    compute_grades(ctx);
    if (m.pressure_point_count > 0) apply_pressure_devices(ctx);
    compute_static_levels(ctx);
    show_devices(ctx);
    build_pipe_summary(ctx);
    {
        PhaseTimer timer(ctx.services.statistics, RunPhase::Reports);
        run_report_sequence(ctx);
    }
    release_case_tables(ctx);
    reset_case_counters(ctx);
}

}  // namespace

void compute_cases(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    PhaseTimer timer(ctx.services.statistics, RunPhase::OtherStages);
    // With 3 cases and unfixed diameters, the order is 3, 2, 1 designing, then 3, 2, 1 with
    // diameters_fixed set: six runs. With case_count 0 nothing runs.
    m.current_case = m.case_count;
    while (m.current_case >= 1) {
        compute_case(ctx);
        // The flag set here makes the second pass skip design and end after its case 1.
        if (m.current_case == 1 && m.diameters_fixed == 0) {
            m.diameters_fixed = 1;
            m.current_case = m.case_count;
        } else {
            m.current_case -= 1;
        }
    }
}

}  // namespace kanromo
