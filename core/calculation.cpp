// The calculation: the run from the banner to the end-of-run lines. It reads
// the data file through the input and network readers, runs every case through
// the hydraulic stages and the reports, and ends normally, at a "いいえ" or
// through the error exit. The only file that names the stages of all four
// layers.

#include "core/calculation.h"

#include <new>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/input/parameter_readers.h"
#include "core/model/capacities.h"
#include "core/model/flag_values.h"
#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/model/run_log.h"
#include "core/model/run_statistics.h"
#include "core/network/network_readers.h"
#include "core/reports/report_stages.h"
#include "core/text/text_encoding.h"

namespace kanromo {

namespace {

std::string time_of_day(RunContext& ctx) {
    return ctx.services.clock ? ctx.services.clock->time_of_day() : std::string("00:00:00");
}

void open_data_file(RunContext& ctx) {
    const std::string& path = ctx.model.input_file_name;
    std::optional<std::string> bytes = ctx.services.files ? ctx.services.files->read_file(path) : std::nullopt;
    if (!bytes) throw RunError("データファイル「" + path + "」を開けません（ファイルがないか、読めません）");
    if (bytes->size() > kMaxDataFileBytes) throw RunError(data_file_too_large(path));
    ctx.data.open(decode_data_file(*bytes));
}

// The detail line of an error: the description, then where the run stood
// when the thrower could not know it: the stage, and for a section of the
// data file also the line of the last field read in it (a data file error
// names its line itself).
std::string error_detail(const RunContext& ctx, const RunError& e) {
    std::string detail = e.what();
    if (!e.add_stage() || ctx.stage.empty()) return detail;
    std::string where = ctx.stage;
    const long long line = ctx.data.last_field_line();
    if (ctx.section_first_line > 0 && line >= ctx.section_first_line && !dynamic_cast<const DataFileError*>(&e))
        where += "、データファイル " + std::to_string(line) + " 行目";
    return detail + "（" + where + "）";
}

// One case: demands and flows, the loop correction (with the diameter design
// in the design pass), grades, devices, static levels, the run log summaries
// and the reports, then the per-case tables released.
void compute_case(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    create_case_start_tables(ctx);
    mark_device_links(ctx);
    {
        PhaseTimer timer(ctx.services.statistics, RunPhase::Demand);
        build_node_demand(ctx);
    }
    m.node_through_flow.release();
    create_flow_tables(ctx);
    set_starting_flows(ctx);
    if (m.diameters_fixed == kDesignPass) design_diameters(ctx);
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
    run_case_reports(ctx);
    if (ctx.services.case_observer) ctx.services.case_observer->case_computed(ctx);
    release_case_tables(ctx);
    reset_case_counters(ctx);
}

}  // namespace

void run_case_reports(RunContext& ctx) {
    PhaseTimer timer(ctx.services.statistics, RunPhase::Reports);
    run_design_pass_reports(ctx);
    {
        // A hydraulic stage between the reports, timed with the stages.
        PhaseTimer stage(ctx.services.statistics, RunPhase::OtherStages);
        compute_link_velocities(ctx);
    }
    run_final_pass_reports(ctx);
}

// Every case from the last to the first, twice when the diameters are
// designed: a design pass, then a final pass with the diameters it kept.
void compute_cases(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    PhaseTimer timer(ctx.services.statistics, RunPhase::OtherStages);
    m.current_case = m.case_count;
    while (m.current_case >= 1) {
        compute_case(ctx);
        if (m.current_case == 1 && m.diameters_fixed == kDesignPass) {
            m.diameters_fixed = kFinalPass;
            m.current_case = m.case_count;
        } else {
            m.current_case -= 1;
        }
    }
}

// Creates the fixed-capacity tables of the input and those sized by the
// counts read so far.
void create_input_tables(NetworkModel& m) {
    m.node_name.create(kNodeTableCapacity);
    m.successor_name.create(kSlotsPerNode, kNodeTableCapacity);
    m.link_diameter.create(kSlotsPerNode, kNodeTableCapacity);
    m.link_length.create(kSlotsPerNode, kNodeTableCapacity);
    m.link_kind.create(kSlotsPerNode, kNodeTableCapacity);
    m.node_in_count.create(kMaxNodeRecords);
    m.node_out_count.create(kMaxNodeRecords);
    m.data_node_name.create(kNodeTableCapacity);
    create_tables_for_count("水位レコードの日数", static_cast<long long>(m.case_count) - 1,
                            [&] { m.case_name.create(m.case_count); });
    create_tables_for_count("制御レコードの管種数", m.pipe_kind_count,
                            [&] { m.pipe_kind_name.create(m.pipe_kind_count); });
    m.pipe_kind_c.create(kPipeKindCCapacity);
    create_tables_for_count("制御レコードの口径数", m.diameter_count, [&] {
        m.diameter_list.create(m.diameter_count);
        m.diameter_dmin.create(m.diameter_count);
        m.diameter_dmax.create(m.diameter_count);
    });
    m.trial_diameter.create(kTrialValueCapacity);
    m.trial_gradient.create(kTrialValueCapacity);
}

void read_data_sections(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    read_control_record(ctx);
    open_report(ctx);
    read_level_record(ctx);
    read_irrigation_parameters(ctx);
    if (m.check_flag == 1) ask_continue(ctx);
    {
        StageScope stage(ctx, "表の作成");
        create_input_tables(m);
    }
    read_title_and_cases(ctx);
    read_pipe_kinds(ctx);
    read_diameter_list(ctx);
    read_design_criteria(ctx);
    read_node_connections(ctx);
    read_loop_list(ctx);
    read_node_data(ctx);
    read_misc_water_and_pressure_points(ctx);
}

void read_input(RunContext& ctx) {
    read_data_sections(ctx);
    PhaseTimer timer(ctx.services.statistics, RunPhase::DerivedTables);
    build_derived_pipe_tables(ctx);
}

RunOutcome run_calculation(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    PhaseTimer timer(ctx.services.statistics, RunPhase::Readers);
    try {
        m.report_open = 0;
        clear_line_buffer(ctx);
        log_empty_line(ctx);
        log_line(ctx, "                          ゼムプログラム  ");
        log_empty_line(ctx);
        log_line(ctx, "                          計算開始時間  ＝  " + time_of_day(ctx));
        log_empty_line(ctx);
        open_data_file(ctx);
        ask_continue(ctx);
        m.start_time_text = time_of_day(ctx);
        if (ctx.services.events) ctx.services.events->process_events();
        read_input(ctx);
        // Every field is read: the file's text is not kept through the
        // cases (the line of the last field stays for error details).
        ctx.data.close();
        compute_cases(ctx);
        PhaseTimer reports(ctx.services.statistics, RunPhase::Reports);
        finish_run(ctx);
        return RunOutcome::Finished;
    } catch (const RunStopped&) {
        return RunOutcome::EndedByNo;
    } catch (const RunError& e) {
        abort_run(ctx, error_detail(ctx, e));
    } catch (const std::bad_alloc&) {
        abort_run(ctx, "メモリが足りません");
    }
    return RunOutcome::ErrorExit;
}

void finish_run(RunContext& ctx) {
    for (int i = 0; i < 4; ++i) log_empty_line(ctx);
    log_line(ctx, "         計算開始時間   =  " + ctx.model.start_time_text);
    log_empty_line(ctx);
    log_line(ctx, "         計算終了時間   =  " + time_of_day(ctx));
    for (int i = 0; i < 16; ++i) log_empty_line(ctx);
    // Closed before the end message: a report that cannot be completed (a
    // full disk found only when the last lines go out) ends the run through
    // the error exit instead of after "水理計算を終了します。".
    ctx.data.close();
    close_report(ctx);
    show_finished_message(ctx);
}

namespace {

// One step of the error exit, which runs to its end whatever fails on the
// way: a report that cannot be closed, or a run log that cannot be written
// (the command line's standard output, whose view then writes elsewhere),
// says so in one more detail line.
template <class Step>
void error_exit_step(RunContext& ctx, Step&& step) {
    try {
        step();
    } catch (const RunError& e) {
        log_line(ctx, "   エラー内容: " + std::string(e.what()));
    }
}

}  // namespace

void abort_run(RunContext& ctx, std::string_view detail) {
    error_exit_step(ctx, [&] { log_line(ctx, "   エラー内容: " + std::string(detail)); });
    error_exit_step(ctx, [&] {
        ctx.prompt.last_answer =
            message_window(ctx, "エラーが起こったため水理計算を終了します。", WindowKind::Ok, "水理計算");
    });
    error_exit_step(ctx, [&] { close_report(ctx); });
    ctx.data.close();
}

}  // namespace kanromo
