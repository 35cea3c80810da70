// The project title and the case names; the title line is logged whatever
// the input check says.

#include "core/input/parameter_readers.h"
#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"

namespace kanromo {

void read_title_and_cases(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "表題とケース名");
    m.project_title = ctx.data.read_text();
    read_text_list(ctx, m.case_name, m.case_count);
    log_empty_line(ctx);
    log_line(ctx, std::string(19, ' ') + m.project_title + " 水理計算書");
    log_empty_line(ctx);
}

}  // namespace kanromo
