// The pressure points (booster pumps and reducing valves) and the network
// summary that closes the input echo.

#include "core/model/run_context.h"
#include "core/model/section_comments.h"
#include "core/network/misc_water.h"
#include "core/network/network_readers.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// Reads the pressure points and echoes them; false when the input check is
// off and there are points, in which case the summary is not shown either.
bool read_pressure_points(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    // The tables are made before the section is read (also with no points):
    // a count that cannot size them is a fault of this section.
    begin_section(ctx, "加減圧点の節");
    m.pressure_node_name.create(m.pressure_point_count);
    m.pressure_change.create(m.pressure_point_count);
    if (m.pressure_point_count == 0) return true;
    skip_section_comments(ctx, "加減圧点");
    for (long long p = 1; p <= m.pressure_point_count; ++p) {
        m.pressure_node_name[p] = ctx.data.read_text();
        m.pressure_change[p] = ctx.data.read_single();
    }
    if (m.check_flag == 0) return false;
    log_line(ctx, "    節点  加減圧  ");
    for (long long p = 1; p <= m.pressure_point_count; ++p)
        log_line(ctx, "     " + pad_right(6, m.pressure_node_name[p]) + fmt_right("####0", m.pressure_change[p]));
    return true;
}

void log_network_summary(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    log_empty_line(ctx);
    log_line(ctx, "    節点数      管網数     口径      延長 ");
    log_empty_line(ctx);
    log_line(ctx, fmt_right("#########0", m.node_count) + fmt_right("#########0", m.loop_count) +
                      fmt_right("#########0", m.pipe_count) + fmt_right("#########0", m.length_count));
    log_empty_line(ctx);
    ask_continue(ctx);
}

}  // namespace

void read_misc_water_and_pressure_points(RunContext& ctx) {
    read_misc_water(ctx);
    if (read_pressure_points(ctx)) log_network_summary(ctx);
}

}  // namespace kanromo
