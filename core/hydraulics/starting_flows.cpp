// Starting flows of the loop links: the accumulated pipe flows, signed in the
// walking direction of each loop, and the default C value.

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

void set_starting_flows(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管網の初期流量"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    for_each_loop_link(m, [&](const LoopLink& l) {
        // The last upstream entry (node, then entry order) of the pipe.
        for (const SlotRef& e : index.last_upstream_entry.of(number_key(m.loop_link_pipe(l.k, l.g))))
            m.loop_link_flow(l.k, l.g) = m.up_pipe_flow(e.slot, e.node);
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        m.loop_link_c_value(l.k, l.g) = m.pipe_kind_c[1];
        if (m.loop_link_reversed(l.k, l.g) == kAgainstWalk) m.loop_link_flow(l.k, l.g) = -m.loop_link_flow(l.k, l.g);
    });
    // A pipe shared with an earlier loop is walked the other way round.
    for_each_loop_link(m, [&](const LoopLink& l) {
        LinkRef earlier = index.earlier_same_pipe[index.position(l.k, l.g)];
        if (earlier) m.loop_link_flow(l.k, l.g) = -m.loop_link_flow(earlier.link, earlier.loop);
    });
}

}  // namespace kanromo
