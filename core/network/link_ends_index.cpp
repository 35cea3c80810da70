/*
 * Maps each pair of record name and slot successor name to the first and last slot holding it,
 * filled by one scan of records 1..n and their slots, so first() and last() need one hash lookup.
 */
#include "core/network/link_ends_index.h"

namespace kanromo {

size_t LinkEndsIndex::PairHash::operator()(const std::pair<Text, Text>& p) const {
    size_t h = std::hash<Text>{}(p.first);
    // Combines the two hashes unevenly, so a pair and its swap usually hash apart.
    return h ^ (std::hash<Text>{}(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}

LinkEndsIndex::LinkEndsIndex(const Table1<TableText>& record_names, const Table2<TableText>& successor_name,
                             long long records, const std::function<long long(long long)>& slot_limit) {
    for (long long r = 1; r <= records; ++r) {
        long long slots = slot_limit(r);
        for (long long k = 1; k <= slots; ++k) {
            SlotPosition here{r, k};
            // try_emplace sets first once; each later slot of the same pair only moves last.
            auto [it, inserted] = ends_.try_emplace({record_names[r], successor_name(k, r)}, Ends{here, here});
            if (!inserted) it->second.last = here;
        }
    }
}

const LinkEndsIndex::Ends* LinkEndsIndex::find(const Text& name, const Text& successor) const {
    auto it = ends_.find({name, successor});
    return it == ends_.end() ? nullptr : &it->second;
}

SlotPosition LinkEndsIndex::first(const Text& name, const Text& successor) const {
    const Ends* e = find(name, successor);
    // An unknown pair gives record 0, which found() reports as absent.
    return e ? e->first : SlotPosition{};
}

SlotPosition LinkEndsIndex::last(const Text& name, const Text& successor) const {
    const Ends* e = find(name, successor);
    return e ? e->last : SlotPosition{};
}

}  // namespace kanromo
