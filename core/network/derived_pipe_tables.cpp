// The tables the computation works with, derived from the connection records
// and the loop list: pipe numbers, loop link directions, pipes and data, and
// the pipes entering every node. From here on diameters, lengths and pipe
// kinds exist only per loop link.

#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_slots.h"
#include "core/network/network_readers.h"
#include "core/network/pipe_table_steps.h"

namespace kanromo {

namespace {

void create_loop_link_tables(NetworkModel& m) {
    long long links = table_index(m.max_loop_links, "max_loop_links");
    m.loop_link_input_diameter.create(links, m.loop_count);
    m.loop_link_diameter.create(links, m.loop_count);
    m.loop_link_length.create(links, m.loop_count);
    m.loop_link_kind.create(links, m.loop_count);
    m.loop_link_kind_name.create(links, m.loop_count);
    m.loop_link_max_diameter.create(links, m.loop_count);
    m.loop_link_sized_diameter.create(links, m.loop_count);
}

void release_raw_tables(NetworkModel& m) {
    m.link_diameter.release();
    m.link_length.release();
    m.link_kind.release();
    m.loop_list_entry.release();
    m.loop_node_sequence.release();
    m.group_node_count.release();
}

}  // namespace

void build_derived_pipe_tables(RunContext& ctx) {
    StageScope stage(ctx, "管路表の作成");
    NetworkModel& m = ctx.model;
    number_pipes(m);
    set_loop_link_directions(m);
    set_loop_link_pipes(m);
    create_loop_link_tables(m);
    copy_loop_link_data(m);
    set_upstream_pipes(m);
    release_raw_tables(m);
    // Designed diameters need the design pass first.
    m.diameters_fixed = m.design_flag == 0 ? kFinalPass : kDesignPass;
}

}  // namespace kanromo
