/*
 * Fills node_upstream_pipe with the numbers of the pipes entering each node, by collecting every
 * used slot under the successor name it carries and then reading those lists node by node. A pipe
 * number comes from link_pipe_number, so that table must already be set. Records with more used
 * slots than allowed, and nodes entered by more than kMaxEnteringPipes slots, end the run with a
 * RunError. Entering pipes keep record and slot order, so slot e of a node holds its e-th entering
 * pipe.
 */
#include <unordered_map>
#include <vector>

#include "core/model/network_model.h"
#include "core/model/run_error.h"
#include "core/network/link_slots.h"
#include "core/network/pipe_table_steps.h"

namespace kanromo {

namespace {

constexpr size_t kMaxEnteringPipes = kSlotsPerNode;

[[noreturn]] void throw_too_many_entering(const NetworkModel& m, long long u, const SlotPosition& fourth) {
    throw RunError("節点「" + m.node_name[u] + "」に入る管路が 3 本を超えています（4 本目は節点接続の " +
                   std::to_string(fourth.record) + " 件目、節点「" + m.node_name[fourth.record] +
                   "」からの管路です。一つの節点に入る管路は 3 本までです）");
}

}  // namespace

void set_upstream_pipes(NetworkModel& m) {
    long long records = record_count(m);
    // The records are checked for too many used slots before any slot is collected.
    long long overfull = first_record_beyond_three_slots(m);
    if (overfull != 0) throw_beyond_three_slots(m, overfull);

    // Successor name → the used slots that name it, in record and slot order.
    std::unordered_map<Text, std::vector<SlotPosition>> entering;
    // The map is built in one pass over all records, so each node lookup below needs only one find
    // instead of a scan of the whole network.
    for (long long a = 1; a <= records; ++a) {
        long long used = used_slot_count(m, a);
        for (long long k = 1; k <= used; ++k) entering[m.successor_name(k, a)].push_back(SlotPosition{a, k});
    }
    for (long long u = 1; u <= records; ++u) {
        auto it = entering.find(m.node_name[u]);
        if (it == entering.end()) continue;
        const std::vector<SlotPosition>& slots = it->second;
        // The first slot beyond the limit (index kMaxEnteringPipes, the fourth) is the one named
        // in the message.
        if (slots.size() > kMaxEnteringPipes) throw_too_many_entering(m, u, slots[kMaxEnteringPipes]);
        for (size_t e = 0; e < slots.size(); ++e)
            m.node_upstream_pipe(static_cast<long long>(e) + 1, u) = m.link_pipe_number(slots[e].slot, slots[e].record);
    }
}

}  // namespace kanromo
