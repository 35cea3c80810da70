// The standard diameters to which designed diameters are rounded.

#include "core/input/parameter_readers.h"
#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"

namespace kanromo {

void read_diameter_list(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "標準口径");
    // Reads `diameter_count` values, the count taken from the control record, into slots 1 and up.
    read_single_list(ctx, m.diameter_list, m.diameter_count);
    // The echo needs a nonzero `check_flag`.
    if (m.check_flag == 0) return;
    log_empty_line(ctx);
    log_line(ctx, "      口径  ");
    log_line(ctx, masked_list("      Ｄ   ", "####0", m.diameter_list, m.diameter_count));
}

}  // namespace kanromo
