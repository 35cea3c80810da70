#pragma once
// The link slots of the connection records found by the names at their two
// ends: the record's name and the slot's successor. Built once, it gives in
// constant time the first and the last slot that a scan of records 1..n and
// their slots in order would find for a pair of names.

#include <functional>
#include <unordered_map>
#include <utility>

#include "core/model/network_model.h"
#include "core/network/link_slots.h"

namespace kanromo {

class LinkEndsIndex {
public:
    // Indexes slots 1..slot_limit(r) of records 1..records; a record's name
    // is record_names[r], the successor of its slot k successor_name(k, r).
    LinkEndsIndex(const Table1<TableText>& record_names, const Table2<TableText>& successor_name, long long records,
                  const std::function<long long(long long)>& slot_limit);

    SlotPosition first(const Text& name, const Text& successor) const;
    SlotPosition last(const Text& name, const Text& successor) const;

private:
    struct PairHash {
        size_t operator()(const std::pair<Text, Text>& p) const;
    };
    struct Ends {
        SlotPosition first;
        SlotPosition last;
    };
    const Ends* find(const Text& name, const Text& successor) const;

    std::unordered_map<std::pair<Text, Text>, Ends, PairHash> ends_;
};

}  // namespace kanromo
