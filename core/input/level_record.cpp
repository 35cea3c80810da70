// The level record: loop tolerance, source levels and the counts of days,
// miscellaneous-water kinds and pressure points.

#include "core/input/parameter_readers.h"
#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/text/field_format.h"

namespace kanromo {

// Reads six fields in a fixed order. `case_count` here is the number of days only;
// `read_irrigation_parameters` adds the ordinary period.
void read_level_record(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    skip_section_comments(ctx, "水位レコード");
    m.accuracy = d.read_single();
    m.high_water_level = d.read_single();
    m.low_water_level = d.read_single();
    m.case_count = d.read_int32();
    m.misc_kind_count = d.read_int32();
    m.pressure_point_count = d.read_int32();
    // The echo needs a nonzero `check_flag`.
    if (m.check_flag == 0) return;

    log_line(ctx, "    計    高    低    資    雑    減  ");
    log_line(ctx, "    算    水    水    料    給    圧  ");
    log_empty_line(ctx);
    // The tolerance gets a mask with decimals. The other five fields are shown as whole numbers.
    std::string line = fmt_right("#0.##0", m.accuracy);
    line += "　" + fmt_right("###0", m.high_water_level);
    line += "　" + fmt_right("###0", m.low_water_level);
    line += "　" + fmt_right("###0", m.case_count);
    line += "　" + fmt_right("###0", m.misc_kind_count);
    line += "　" + fmt_right("###0", m.pressure_point_count);
    log_line(ctx, line);
    log_empty_line(ctx);
}

}  // namespace kanromo
