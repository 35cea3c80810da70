#pragma once
// The per-case tables of the computation: created with zeros at their point
// of a case and released at its end, so that nothing of one case reaches the
// next.

namespace kanromo {

struct RunContext;

// Shapes: [link, loop] = 0..max_loop_links × 0..loop_count,
// [slot, node] = 0..3 × 0..node_count, [node] = 0..node_count.
void create_case_start_tables(RunContext& ctx);
void create_flow_tables(RunContext& ctx);
void create_link_result_tables(RunContext& ctx);
void release_correction_work_tables(RunContext& ctx);
void release_case_tables(RunContext& ctx);

// Creates a [link, loop] table of the current network.
template <class Table>
void create_link_table(RunContext& ctx, Table& table);

}  // namespace kanromo

#include <string>

namespace kanromo {

// The name of a stage of the current case for the error detail, e.g.
// "ケース 3 の管網流量の修正".
std::string case_stage(const RunContext& ctx, const char* stage);

}  // namespace kanromo
