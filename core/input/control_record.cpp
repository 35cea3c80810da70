// The control record: the options and counts that steer the run.

#include "core/input/parameter_readers.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/text/field_format.h"

namespace kanromo {

// Reads twelve fields in a fixed order, then derives `design_flag`. The `check_flag` stored here
// decides whether each later parameter reader echoes what it reads.
void read_control_record(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    skip_section_comments(ctx, "制御レコード");
    m.pipe_kind_count = d.read_int32();
    m.diameter_count = d.read_int32();
    m.flow_option = d.read_int32();
    m.diameter_option = d.read_int32();
    // Stored as given. `read_irrigation_parameters` later divides this value and
    // `minimum_diameter` by 1000.
    m.study_diameter = d.read_single();
    m.minimum_diameter = d.read_single();
    m.progress_flag = d.read_int32();
    m.print_mode = d.read_int32();
    m.supply_report_flag = d.read_int32();
    m.check_flag = d.read_int32();
    m.output_device = d.read_int16();
    m.piping = d.read_number_or_text();
    // Only a zero `diameter_option` turns design on: option 0 gives 1, and option 2 gives 0.
    // `read_design_criteria` reads its sections only when this flag is nonzero.
    m.design_flag = m.diameter_option == 0 ? 1 : 0;
    // Any nonzero `check_flag` prints this echo table, not just 1.
    if (m.check_flag == 0) return;

    log_line(ctx, "    管    パ    流    管    検    最    経    印    調    チ    結　　配");
    log_line(ctx, "    種    イ    量    口    討    小    過    刷    書    エ    果　　管");
    log_empty_line(ctx);
    std::string line = "　　" + fmt_right("#0", m.pipe_kind_count);
    line += fmt_right("#####0", m.diameter_count);
    line += fmt_right("#####0", m.flow_option);
    line += fmt_right("#####0", m.diameter_option);
    line += fmt_right("#####0", m.study_diameter);
    line += fmt_right("#####0", m.minimum_diameter);
    line += "　　" + fmt_right("#0", m.progress_flag);
    line += "　　" + fmt_right("#0", m.print_mode);
    line += "　　" + fmt_right("#0", m.supply_report_flag);
    line += "　" + fmt_right("###0", m.check_flag);
    line += "　" + fmt_right("###0", static_cast<int32_t>(m.output_device));
    // `piping` is echoed whether it was read as a number or as text.
    line += "　" + fmt_right("###0", m.piping);
    log_line(ctx, line);
    log_empty_line(ctx);
}

}  // namespace kanromo
