#pragma once
// The fixed capacities of the data model: how many nodes, link slots, C
// values, trial values, summary pipes and loop list entries its tables and
// readers hold. A data file beyond one of them ends the run through the
// error exit. Tables sized by a count of the data file are created from that
// count instead.

namespace kanromo {

// The node-name and link-slot tables [.., node]: `node_name`,
// `successor_name`, `link_diameter`, `link_length`, `link_kind` and
// `data_node_name`.
inline constexpr long long kNodeTableCapacity = 500;

// The records the node connection section may hold before its end record,
// and the capacity of the in/out count tables `node_in_count` and
// `node_out_count`.
inline constexpr long long kMaxNodeRecords = 400;

// The link slots of a node (pipes leaving it); as many upstream entries
// (pipes entering it).
inline constexpr long long kSlotsPerNode = 3;

// The pipe kinds with a C value (`pipe_kind_c`).
inline constexpr long long kPipeKindCCapacity = 10;

// The cases with a trial diameter and gradient (`trial_diameter`,
// `trial_gradient`).
inline constexpr long long kTrialValueCapacity = 20;

// The pipe numbers of the pipe summary tables (`pipe_summary_from` …).
inline constexpr long long kPipeSummaryCapacity = 500;

// The entries of the loop list section, its end mark included.
inline constexpr long long kMaxLoopListEntries = 1000;

}  // namespace kanromo
