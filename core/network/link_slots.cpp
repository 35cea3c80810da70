/*
 * Counts records and their used slots from the stored out counts, and stops the run at the first
 * record using more than three.
 */
#include "core/network/link_slots.h"

#include <cmath>

#include "core/model/run_error.h"
#include "core/text/field_format.h"

namespace kanromo {

long long record_count(const NetworkModel& m) { return table_index(m.node_count, "node_count"); }

long long used_slot_count(const NetworkModel& m, long long r) {
    double out = static_cast<double>(m.node_out_count[r]);
    // Written as !(out >= 1) so a NaN count, like one below 1, gives no slots.
    if (!(out >= 1)) return 0;
    // Anything beyond the three slots is one slot too many; no need to count further.
    return out >= static_cast<double>(kSlotsPerNode + 1) ? kSlotsPerNode + 1 : static_cast<long long>(std::floor(out));
}

long long first_record_beyond_three_slots(const NetworkModel& m) {
    long long records = record_count(m);
    // Only the earliest such record is reported.
    for (long long r = 1; r <= records; ++r)
        if (used_slot_count(m, r) > kSlotsPerNode) return r;
    return 0;
}

void throw_beyond_three_slots(const NetworkModel& m, long long r) {
    throw RunError("節点「" + m.node_name[r] + "」（節点接続の " + std::to_string(r) + " 件目）の出の数 " +
                   plain_number_text(m.node_out_count[r]) +
                   " が 3 を超えています（一つの節点から出る管路は 3 本までです）");
}

}  // namespace kanromo
