#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

template <class Key>
std::optional<LoopLink> find(const std::unordered_map<Key, LoopLink>& first, const Key& key) {
    auto it = first.find(key);
    if (it == first.end()) return std::nullopt;
    return it->second;
}

}  // namespace

long long whole_count(double value, const char* name) { return table_index(value, name); }

long long links_of_loop(const NetworkModel& m, long long g) {
    return whole_count(m.loop_link_count[g], m.loop_link_count.name());
}

FirstLinks::FirstLinks(const NetworkModel& m) {
    // The first link of a name or number stays: later ones do not replace it.
    for_each_loop_link(m, [&](const LoopLink& l) {
        ending_at_.emplace(m.loop_link_to(l.k, l.g), l);
        carrying_pipe_.emplace(static_cast<double>(m.loop_link_pipe(l.k, l.g)), l);
    });
}

std::optional<LoopLink> FirstLinks::ending_at(const std::string& node) const { return find(ending_at_, node); }

std::optional<LoopLink> FirstLinks::carrying_pipe(double pipe) const { return find(carrying_pipe_, pipe); }

}  // namespace kanromo
