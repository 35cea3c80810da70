#pragma once
// Pages of the input echo in the run log: 32 lines, each page break being
// empty lines and the continue prompt.

#include <cstdint>

namespace kanromo {

struct RunContext;

inline constexpr int32_t kEchoPageLines = 32;

// When `line_count` has reached a full page: sets it to 0, logs
// `empty_lines` empty lines and shows the continue prompt.
void break_full_echo_page(RunContext& ctx, int32_t& line_count, int empty_lines);

}  // namespace kanromo
