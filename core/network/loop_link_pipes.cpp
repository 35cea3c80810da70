// Direction and pipe of every loop link, found among all three slots of the
// connection records. Where several slots join the same two nodes, the one
// found last in record and slot order decides.

#include "core/model/flag_values.h"
#include "core/model/network_model.h"
#include "core/network/link_ends_index.h"
#include "core/network/link_slots.h"
#include "core/network/loop_link_walk.h"
#include "core/network/pipe_table_steps.h"

namespace kanromo {

namespace {

LinkEndsIndex all_slots_index(const NetworkModel& m) {
    return LinkEndsIndex(m.node_name, m.successor_name, record_count(m), [](long long) { return kSlotsPerNode; });
}

}  // namespace

void set_loop_link_directions(NetworkModel& m) {
    LinkEndsIndex index = all_slots_index(m);
    for_each_loop_link(m, [&](const LoopLink& l) {
        SlotPosition against = index.last(m.loop_link_to(l.k, l.g), m.loop_link_from(l.k, l.g));
        SlotPosition along = index.last(m.loop_link_from(l.k, l.g), m.loop_link_to(l.k, l.g));
        if (!against.found() && !along.found()) return;
        // At one slot (a link from a node to itself) the slot along the walk
        // is the later finding.
        bool reversed = against.found() && (!along.found() || against.after(along));
        m.loop_link_reversed(l.k, l.g) = reversed ? kAgainstWalk : kAlongWalk;
    });
}

void set_loop_link_pipes(NetworkModel& m) {
    LinkEndsIndex index = all_slots_index(m);
    for_each_loop_link(m, [&](const LoopLink& l) {
        const Text& from = m.loop_link_from(l.k, l.g);
        const Text& to = m.loop_link_to(l.k, l.g);
        float reversed = m.loop_link_reversed(l.k, l.g);
        SlotPosition pipe = reversed == kAlongWalk     ? index.last(from, to)
                            : reversed == kAgainstWalk ? index.last(to, from)
                                                       : SlotPosition{};
        if (pipe.found()) m.loop_link_pipe(l.k, l.g) = m.link_pipe_number(pipe.slot, pipe.record);
    });
}

}  // namespace kanromo
