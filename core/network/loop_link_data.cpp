#include <unordered_map>

#include "core/model/network_model.h"
#include "core/network/link_slots.h"
#include "core/network/loop_link_walk.h"
#include "core/network/pipe_table_steps.h"

namespace kanromo {

namespace {

long long total_loop_links(const NetworkModel& m) {
    long long total = 0;
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = table_index(m.loop_link_count[g], "loop_link_count");
        if (links > 0) total += links;
    }
    return total;
}

}  // namespace

void copy_loop_link_data(NetworkModel& m) {
    long long records = record_count(m);
    // Every loop link looks through all used slots, so one record with more
    // than three of them ends the run.
    long long overfull = first_record_beyond_three_slots(m);
    if (overfull != 0 && total_loop_links(m) > 0) throw_beyond_three_slots(m, overfull);

    // Pipe number → the last used slot that carries it. Slots without a
    // number all carry 0, which a link without a pipe matches.
    std::unordered_map<float, SlotPosition> slot_of_pipe;
    for (long long a = 1; a <= records; ++a) {
        long long used = used_slot_count(m, a);
        for (long long k = 1; k <= used; ++k) slot_of_pipe[m.link_pipe_number(k, a)] = SlotPosition{a, k};
    }
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        auto it = slot_of_pipe.find(m.loop_link_pipe(k, g));
        if (it != slot_of_pipe.end()) {
            const SlotPosition& s = it->second;
            m.loop_link_input_diameter(k, g) =
                static_cast<float>(static_cast<double>(m.link_diameter(s.slot, s.record)) / 1000.0);
            m.loop_link_length(k, g) = m.link_length(s.slot, s.record);
            m.loop_link_kind(k, g) = m.link_kind(s.slot, s.record);
        }
        m.loop_link_diameter(k, g) = m.loop_link_input_diameter(k, g);
    });
}

}  // namespace kanromo
