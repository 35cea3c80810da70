#include <unordered_map>

#include "core/model/network_model.h"
#include "core/network/link_slots.h"
#include "core/network/pipe_table_steps.h"

namespace kanromo {

void number_pipes(NetworkModel& m) {
    long long records = record_count(m);
    std::unordered_map<Text, long long> rows_named;  // node-data rows per name
    for (long long a = 1; a <= records; ++a) ++rows_named[m.data_node_name[a]];
    auto rows = [&rows_named](const Text& name) {
        auto it = rows_named.find(name);
        return it == rows_named.end() ? 0LL : it->second;
    };
    long long n = 0;
    for (long long r = 1; r <= records; ++r) {
        for (long long k = 1; k <= kSlotsPerNode; ++k) {
            if (!(m.link_diameter(k, r) > 0)) continue;
            // Every pair of rows (one named like the record, one like the
            // successor) takes the next number; the slot keeps the last.
            long long pairs = rows(m.node_name[r]) * rows(m.successor_name(k, r));
            if (pairs == 0) continue;
            n += pairs;
            m.link_pipe_number(k, r) = static_cast<float>(n);
        }
    }
}

}  // namespace kanromo
