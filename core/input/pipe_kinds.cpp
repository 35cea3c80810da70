// Pipe kinds: names, Hazen-Williams C values and the diameter range of each
// kind.

#include "core/input/parameter_readers.h"
#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/text/field_format.h"

namespace kanromo {

// Only the minimum and maximum tables are created here, sized by `pipe_kind_count`. `pipe_kind_c`
// has the fixed capacity of 10 set in capacities.h.
void read_pipe_kinds(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    begin_section(ctx, "管種名の節");
    m.pipe_kind_dmin.create(m.pipe_kind_count);
    m.pipe_kind_dmax.create(m.pipe_kind_count);

    skip_section_comments(ctx, "管種名");
    read_text_list(ctx, m.pipe_kind_name, m.pipe_kind_count);
    // Names are echoed for any nonzero `check_flag`.
    if (m.check_flag != 0) {
        clear_line_buffer(ctx);
        ctx.line_buffer = "    管  種       ";
        for (long long t = 1; t <= m.pipe_kind_count; ++t) ctx.line_buffer += pad_right(7, m.pipe_kind_name[t]);
        log_line(ctx, ctx.line_buffer);
        log_empty_line(ctx);
    }
    skip_section_comments(ctx, "Ｃ値");
    read_single_list(ctx, m.pipe_kind_c, m.pipe_kind_count);
    // Unlike the other echo lines, the C values are printed only when `check_flag` is exactly 1.
    if (m.check_flag == 1) log_line(ctx, masked_list("    Ｃ  値   ", "######0", m.pipe_kind_c, m.pipe_kind_count));
    skip_section_comments(ctx, "管種の最小口径");
    read_single_list(ctx, m.pipe_kind_dmin, m.pipe_kind_count);
    skip_section_comments(ctx, "管種の口径上限");
    read_single_list(ctx, m.pipe_kind_dmax, m.pipe_kind_count);
    // The limits are read before this check, so the data file must hold them even when nothing is
    // echoed.
    if (m.check_flag == 0) return;
    log_line(ctx, masked_list("      ＤMin  ", "######0", m.pipe_kind_dmin, m.pipe_kind_count));
    log_line(ctx, masked_list("      ＤMax  ", "######0", m.pipe_kind_dmax, m.pipe_kind_count));
}

}  // namespace kanromo
