/*
 * Breaks the echo into pages; only a count exactly at 32 resets it, pads empty lines and prompts.
 */
#include "core/network/echo_page.h"

#include "core/model/run_context.h"

namespace kanromo {

void break_full_echo_page(RunContext& ctx, int32_t& line_count, int empty_lines) {
    if (line_count != kEchoPageLines) return;
    line_count = 0;
    for (int i = 0; i < empty_lines; ++i) log_empty_line(ctx);
    ask_continue(ctx);
}

}  // namespace kanromo
