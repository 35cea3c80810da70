// Irrigation demand parameters: efficiency, management-water rule, soils with
// their water requirements, sub-sources. Also fixes the case structure (the
// ordinary period in front of the days) and turns two control-record
// diameters from mm into m.

#include <limits>

#include "core/input/parameter_readers.h"
#include "core/model/field_lists.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/model/section_comments.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// Sizes the soil tables by `soil_count` and the sub-source tables by `sub_source_count` and
// `case_count`. It then reads the four per-soil lists in order: names, puddling depth, management
// depth, ordinary depth. `case_count` already includes the ordinary period when this runs.
void read_soils(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    m.soil_name.create(m.soil_count);
    m.soil_puddling_depth.create(m.soil_count);
    m.soil_management_depth.create(m.soil_count);
    m.soil_ordinary_depth.create(m.soil_count);
    m.sub_source_node.create(m.sub_source_count);
    // A sub-source count too large fails in the first table; a day count
    // below -1 only here.
    create_tables_for_count("水位レコードの日数", static_cast<long long>(m.case_count) - 1,
                            [&] { m.sub_source_flow.create(m.case_count, m.sub_source_count); });

    // Each section's comment lines are skipped before its values, so the sections must appear in
    // the data file in this order.
    skip_section_comments(ctx, "土壌名");
    read_text_list(ctx, m.soil_name, m.soil_count);
    skip_section_comments(ctx, "代かき減水深");
    read_single_list(ctx, m.soil_puddling_depth, m.soil_count);
    skip_section_comments(ctx, "管理減水深");
    read_single_list(ctx, m.soil_management_depth, m.soil_count);
    skip_section_comments(ctx, "普通期減水深");
    read_single_list(ctx, m.soil_ordinary_depth, m.soil_count);
    if (m.check_flag == 0) return;

    clear_line_buffer(ctx);
    ctx.line_buffer = "   土壌名　　　       ";
    // Each soil name takes a column padded to 7, so it lines up under the numbers of the mask
    // lists below.
    for (long long j = 1; j <= m.soil_count; ++j) ctx.line_buffer += pad_right(7, m.soil_name[j]);
    log_line(ctx, ctx.line_buffer);
    log_line(ctx, masked_list("   代かき減水深  ", "######0", m.soil_puddling_depth, m.soil_count));
    log_line(ctx, masked_list("   管理　減水深  ", "######0", m.soil_management_depth, m.soil_count));
    log_line(ctx, masked_list("   普通期減水深  ", "######0", m.soil_ordinary_depth, m.soil_count));
}

// Each sub-source record is its node name followed by one flow per case, stored as [case,
// sub-source]. For example, a level record with 2 days gives `case_count` 3, so each record is a
// name followed by 3 numbers.
void read_sub_sources(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "副水源");
    for (long long k = 1; k <= m.sub_source_count; ++k) {
        m.sub_source_node[k] = ctx.data.read_text();
        for (long long c = 1; c <= m.case_count; ++c) m.sub_source_flow(c, k) = ctx.data.read_single();
    }
    if (m.check_flag == 0) return;

    log_empty_line(ctx);
    log_line(ctx, "    節点            副水源水量");
    // The header labels the first column as the ordinary period, then days 1 to `case_count` - 1,
    // matching the flow columns below.
    log_line(ctx, day_header("            普通期", "#####0", m.case_count - 1));
    log_empty_line(ctx);
    for (long long k = 1; k <= m.sub_source_count; ++k) {
        clear_line_buffer(ctx);
        ctx.line_buffer = "    " + pad_right(6, m.sub_source_node[k]);
        for (long long c = 1; c <= m.case_count; ++c) ctx.line_buffer += fmt_right("####0.#0", m.sub_source_flow(c, k));
        log_line(ctx, ctx.line_buffer);
    }
}

}  // namespace

// Must run after the control and level records, because it uses their diameters and counts. It
// also changes them in place, so it must run only once.
void read_irrigation_parameters(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    begin_section(ctx, "散水パラメータの節");
    // This check runs before the increment, so adding the ordinary period cannot overflow the
    // 32-bit count.
    if (m.case_count == std::numeric_limits<int32_t>::max())
        throw RunError("水位レコードの日数 " + std::to_string(m.case_count) +
                       " が大きすぎます（普通期を加えたケースの数が整数の範囲を超えます）");
    // The ordinary period becomes case 1 in front of the days. For example, 5 days read from the
    // level record give `case_count` 6 from here on.
    m.case_count += 1;
    // Converts millimetres to metres through double and stores the result as single. For example,
    // 150 becomes 0.15.
    m.minimum_diameter = static_cast<float>(static_cast<double>(m.minimum_diameter) / 1000.0);
    m.study_diameter = static_cast<float>(static_cast<double>(m.study_diameter) / 1000.0);

    skip_section_comments(ctx, "散水パラメータ");
    m.irrigation_efficiency = d.read_single();
    m.management_water_flag = d.read_int32();
    m.sub_source_count = d.read_int32();
    m.soil_count = d.read_int32();
    if (m.check_flag != 0) {
        log_line(ctx, "      散   管   副   土  ");
        log_line(ctx, "      水   水   水   壌  ");
        log_empty_line(ctx);
        log_line(ctx, fmt_right("####0.#0", m.irrigation_efficiency) + fmt_right("####0", m.management_water_flag) +
                          "　" + fmt_right("##0", m.sub_source_count) + "　" + fmt_right("##0", m.soil_count));
        log_empty_line(ctx);
        log_empty_line(ctx);
    }
    // Soil data is present only when `flow_option` is not 1.
    if (m.flow_option != 1) read_soils(ctx);
    // With no sub-sources, the whole sub-source section is absent, comment lines included.
    if (m.sub_source_count == 0) return;
    read_sub_sources(ctx);
}

}  // namespace kanromo
