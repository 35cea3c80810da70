#pragma once
// The stages of the loop list reader after the groups and their links have
// been built.

namespace kanromo {

struct RunContext;

// Looks up a pipe for every loop link and reports the links that have none;
// closes with "   節点の記入は正常でした " when the input check is 1.
void check_loop_connections(RunContext& ctx);

// Echoes the nodes of every group, one line each, in pages of 32 lines.
void echo_loop_composition(RunContext& ctx);

}  // namespace kanromo
