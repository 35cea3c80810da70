/*
 * Creates and releases the per-case tables of the NetworkModel held by a RunContext. [link, loop]
 * tables take their uppers from max_loop_links and loop_count; node tables take theirs from
 * node_count, each passed through table_index with its field name. The creators run at their
 * points within a case, and release_case_tables ends it. That release also covers the velocity,
 * gradient, change, demand and summary tables, the correction work tables and link_head_loss_cum,
 * none of which are created here. case_stage labels a stage of the current case for error details.
 */
#include "core/hydraulics/case_tables.h"

#include "core/model/capacities.h"
#include "core/model/run_context.h"

namespace kanromo {

namespace {

long long link_upper(const NetworkModel& m) { return table_index(m.max_loop_links, "max_loop_links"); }
long long node_upper(const NetworkModel& m) { return table_index(m.node_count, "node_count"); }

}  // namespace

template <class Table>
void create_link_table(RunContext& ctx, Table& table) {
    table.create(link_upper(ctx.model), ctx.model.loop_count);
}

// The template is defined only in this file, so only these three element types can be used from
// other files.
template void create_link_table(RunContext&, Table2<float>&);
template void create_link_table(RunContext&, Table2<double>&);
template void create_link_table(RunContext&, Table2<TableText>&);

void create_case_start_tables(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    create_link_table(ctx, m.loop_link_head_loss);
    create_link_table(ctx, m.loop_link_device_flag);
    m.node_outflow.create(node_upper(m));
    // The slot dimension is kSlotsPerNode, the same bound the checks use for successor slots.
    m.down_pipe_flow.create(kSlotsPerNode, node_upper(m));
    m.up_pipe_flow.create(kSlotsPerNode, node_upper(m));
    m.node_through_flow.create(node_upper(m));
    create_link_table(ctx, m.loop_link_c_value);
}

void create_flow_tables(RunContext& ctx) {
    create_link_table(ctx, ctx.model.loop_link_flow);
    create_link_table(ctx, ctx.model.loop_link_trial_gradient);
}

void create_link_result_tables(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    for (Table2<float>* t : {&m.loop_link_from_ground, &m.loop_link_to_ground, &m.loop_link_from_grade,
                             &m.loop_link_to_grade, &m.loop_link_from_cum_loss, &m.loop_link_to_cum_loss,
                             &m.loop_link_from_static, &m.loop_link_to_static, &m.loop_link_device_head})
        create_link_table(ctx, *t);
}

// release_case_tables calls this as well, so these tables go at the end of a case.
void release_correction_work_tables(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    m.loop_hq_sum.release();
    m.loop_flow_correction.release();
    m.link_hq.release();
    m.link_hq_cum.release();
    m.loop_residual.release();
}

void release_case_tables(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    m.loop_link_head_loss.release();
    m.loop_link_device_flag.release();
    m.node_outflow.release();
    m.down_pipe_flow.release();
    m.up_pipe_flow.release();
    m.node_through_flow.release();
    m.loop_link_c_value.release();
    m.loop_link_flow.release();
    m.loop_link_trial_gradient.release();
    release_correction_work_tables(ctx);
    m.link_head_loss_cum.release();
    m.loop_link_velocity.release();
    m.loop_link_gradient.release();
    // Besides the nine result tables created above, this also releases the from/to change tables.
    for (Table2<float>* t :
         {&m.loop_link_from_ground, &m.loop_link_to_ground, &m.loop_link_from_grade, &m.loop_link_to_grade,
          &m.loop_link_from_cum_loss, &m.loop_link_to_cum_loss, &m.loop_link_from_static, &m.loop_link_to_static,
          &m.loop_link_device_head, &m.loop_link_from_change, &m.loop_link_to_change})
        t->release();
    m.loop_link_device_label.release();
    for (Table1<double>* t :
         {&m.demand_normal, &m.demand_management, &m.demand_puddling, &m.demand_misc, &m.demand_given})
        t->release();
    for (Table1<TableText>* t : {&m.pipe_summary_from, &m.pipe_summary_to, &m.pipe_summary_kind}) t->release();
    m.pipe_summary_diameter.release();
    m.pipe_summary_head.release();
}

}  // namespace kanromo

namespace kanromo {

// Reads current_case when called, so the label names whichever case is running at that moment.
std::string case_stage(const RunContext& ctx, const char* stage) {
    return "ケース " + std::to_string(ctx.model.current_case) + " の" + stage;
}

}  // namespace kanromo
