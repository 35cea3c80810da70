#pragma once
// The link slots of the connection records: how many records there are, how
// many slots of a record are used, and the end of the run when a record
// claims more than the three slots a node has.

#include "core/model/capacities.h"
#include "core/model/network_model.h"

namespace kanromo {

// A slot of a connection record; record 0 means no slot.
struct SlotPosition {
    long long record = 0;
    long long slot = 0;

    bool found() const { return record != 0; }
    // Later in the scan order: by record, then by slot.
    bool after(const SlotPosition& other) const {
        return record != other.record ? record > other.record : slot > other.slot;
    }
};

// Records 1..node_count of the connection section.
long long record_count(const NetworkModel& m);

// The used slots of record r are slots 1..node_out_count[r]: every whole
// slot number not above the out count (none when it is below 1).
long long used_slot_count(const NetworkModel& m, long long r);

// The first record whose used slots go beyond slot 3, or 0 when there is
// none. A scan of the used slots that reaches that record ends the run.
long long first_record_beyond_three_slots(const NetworkModel& m);

[[noreturn]] void throw_beyond_three_slots(const NetworkModel& m, long long r);

}  // namespace kanromo
