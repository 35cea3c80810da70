// Design criteria (present when the diameters are designed): the rounding
// range of every standard diameter and the trial diameter and gradient of
// every case. Closes the parameter sections with the continue prompt.

#include "core/input/parameter_readers.h"
#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"

namespace kanromo {

namespace {

void read_criteria_sections(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "口径の下限");
    read_single_list(ctx, m.diameter_dmin, m.diameter_count);
    if (m.check_flag == 1) log_line(ctx, masked_list("      Ｄmin", "####0", m.diameter_dmin, m.diameter_count));
    skip_section_comments(ctx, "口径の上限");
    read_single_list(ctx, m.diameter_dmax, m.diameter_count);
    if (m.check_flag == 1) {
        log_line(ctx, masked_list("      Ｄmax", "####0", m.diameter_dmax, m.diameter_count));
        log_empty_line(ctx);
    }
    skip_section_comments(ctx, "仮口径");
    read_single_list(ctx, m.trial_diameter, m.case_count);
    log_empty_line(ctx);
    skip_section_comments(ctx, "仮勾配");
    read_single_list(ctx, m.trial_gradient, m.case_count);
    log_empty_line(ctx);
}

}  // namespace

void read_design_criteria(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    if (m.design_flag != 0) {
        read_criteria_sections(ctx);
        if (m.check_flag == 0) return;
        log_line(ctx, day_header("             普通", "###0", m.case_count - 1));
        log_line(ctx, masked_list("   　仮口径", "#####0", m.trial_diameter, m.case_count));
        log_line(ctx, masked_list("   　仮勾配", "###0.0", m.trial_gradient, m.case_count));
        for (int i = 0; i < 3; ++i) log_empty_line(ctx);
        if (m.check_flag == 1 && m.trial_gradient[m.case_count] == 0)
            log_line(ctx, "   警告   ********** 仮動水勾配が足りません **********");
    }
    log_empty_line(ctx);
    log_empty_line(ctx);
    ask_continue(ctx);
}

}  // namespace kanromo
