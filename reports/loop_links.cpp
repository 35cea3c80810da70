#include "reports/loop_links.h"

#include "app/network_model.h"

namespace kanromo {

long long whole_count(double value, const char* name) { return table_index(value, name); }

long long links_of_loop(const NetworkModel& m, long long g) {
    return whole_count(m.loop_link_count[g], m.loop_link_count.name());
}

std::optional<LoopLink> find_first_link(const NetworkModel& m, const std::function<bool(const LoopLink&)>& matches) {
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = links_of_loop(m, g);
        for (long long k = 1; k <= links; ++k) {
            if (matches(LoopLink{k, g})) return LoopLink{k, g};
        }
    }
    return std::nullopt;
}

}  // namespace kanromo
