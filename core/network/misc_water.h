#pragma once
// Miscellaneous water: the kinds with their unit quantity per day, the units
// of every kind at every node, and the water of every node per day.

namespace kanromo {

struct NetworkModel;
struct RunContext;

// Reads and echoes the kind list and the units table, then computes the
// water; does nothing when the sections are not in the file.
void read_misc_water(RunContext& ctx);

// node_misc_water_by_kind and node_misc_water from the units and the unit
// quantities: litres per day to m3/day, rounded half up to 0.01.
void compute_misc_water(NetworkModel& m);

}  // namespace kanromo
