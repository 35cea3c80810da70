// Echo of the loop composition: one line per group with its nodes in walking
// order (a closed loop shows its first node again at the end).

#include "core/model/run_context.h"
#include "core/network/echo_page.h"
#include "core/network/loop_list_steps.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

void echo_group(RunContext& ctx, long long g) {
    NetworkModel& m = ctx.model;
    long long links = table_index(m.loop_link_count[g], "loop_link_count");
    if (links < 1) return;
    clear_line_buffer(ctx);
    ctx.line_buffer = "       ";
    for (long long k = 1; k <= links; ++k) ctx.line_buffer += pad_right(5, m.loop_link_from(k, g));
    ctx.line_buffer += pad_right(5, m.loop_link_to(links, g));
    log_line(ctx, ctx.line_buffer);
}

}  // namespace

void echo_loop_composition(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    for (long long g = 1; g <= m.loop_count; ++g) {
        if (m.echo_line_count == 0) {
            log_line(ctx, "     管網構成");
            log_empty_line(ctx);
        }
        m.echo_line_count += 1;
        echo_group(ctx, g);
        if (g < m.loop_count) break_full_echo_page(ctx, m.echo_line_count, 1);
    }
    m.echo_line_count = 0;
    log_empty_line(ctx);
    log_empty_line(ctx);
    ask_continue(ctx);
}

}  // namespace kanromo
