// The water-by-days table of a final-pass case: two entries side by side,
// 34 rows (68 entries) to a page.

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/page_title.h"
#include "core/reports/report_stages.h"
#include "core/reports/row_pages.h"
#include "core/reports/water_by_days.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

constexpr long long kEntriesPerPage = 68;
const std::string kNoSupplyBlock(31, ' ');
const std::string kNoMiscField(9, ' ');

constexpr const char* kTitle =
    "                                    ********* 日 数 別 給 水 量 一 覧 表 ********** 事業名 : ";
constexpr const char* kColumnHeader =
    "        節点     面積    土壌    水深   給水量   雑給水    合計            節点     面積    土壌    水深"
    "   給水量   雑給水    合計";
constexpr const char* kUnitLine =
    "                  m2              mm    L/sec    L/sec    L/sec                      m2              mm"
    "    L/sec    L/sec    L/sec";

const NumberMask kAreaMask("##,##0");
const NumberMask kDepthMask("###0");
const NumberMask kSupplyMask("##0.##0");  // irrigation, miscellaneous and total supply

// What an entry shows before its miscellaneous supply: the supply block
// (area, soil, requirement and irrigation supply, 31 cells), as many
// spaces, or nothing.
enum class SupplyPart { Block, Blank, None };

// The left half chooses the supply block by the area, the right half by the
// supplies.
SupplyPart left_supply_part(const NetworkModel& m, long long e) {
    float area = m.day_table_area[e];
    if (area > 0) return SupplyPart::Block;
    if (area == 0) return SupplyPart::Blank;
    return SupplyPart::None;
}

SupplyPart right_supply_part(const NetworkModel& m, long long e) {
    double supply = m.day_table_supply[e];
    double misc = m.day_table_misc[e];
    if (supply > 0) return SupplyPart::Block;
    if (supply == 0 && misc > 0) return SupplyPart::Blank;
    // A node with area whose requirement is zero for the period: the block
    // keeps the fields after it in their columns.
    if (supply == 0 && misc == 0) return SupplyPart::Block;
    return SupplyPart::None;
}

void append_supply_block(std::string& line, const NetworkModel& m, long long e) {
    line += "  ";
    append_right(line, kAreaMask, m.day_table_area[e]);
    line += "    ";
    append_pad_right(line, 4, m.day_table_soil[e]);
    line += "  ";
    append_right(line, kDepthMask, m.day_table_depth[e]);
    line += "  ";
    append_right(line, kSupplyMask, m.day_table_supply[e]);
}

// Node name, supply part, miscellaneous supply and total of one entry.
void append_entry(RunContext& ctx, long long e, std::string_view lead, SupplyPart supply_part) {
    const NetworkModel& m = ctx.model;
    std::string& line = ctx.line_buffer;
    line += lead;
    append_pad_right(line, 5, m.day_table_node[e]);
    if (supply_part == SupplyPart::Block) append_supply_block(line, m, e);
    if (supply_part == SupplyPart::Blank) line += kNoSupplyBlock;
    if (m.day_table_misc[e] != 0) {
        line += "  ";
        append_right(line, kSupplyMask, m.day_table_misc[e]);
    } else {
        line += kNoMiscField;
    }
    line += "  ";
    append_right(line, kSupplyMask, m.day_table_total[e]);
}

}  // namespace

void print_water_by_days_pages(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    RowPageFrame frame;
    frame.entries_per_page = kEntriesPerPage;
    frame.closing_empty_line = false;
    frame.write_header = [&] {
        write_ruled_page_header(ctx, kTitle, 95, rule_line(7, 124), {kColumnHeader, kUnitLine});
    };
    frame.write_row = [&](long long e) {
        if (e > m.day_table_count) {
            report_empty_line(ctx);
            return;
        }
        clear_line_buffer(ctx);
        append_entry(ctx, e, "         ", left_supply_part(m, e));
        long long right = e + kRowsPerPage;
        if (right <= m.day_table_count) append_entry(ctx, right, "             ", right_supply_part(m, right));
        report_line(ctx, ctx.line_buffer);
    };
    print_row_pages(ctx, m.day_table_count, frame);
}

void print_water_by_days_table(RunContext& ctx) {
    StageScope stage(ctx, "日数別給水量一覧表");
    NetworkModel& m = ctx.model;
    create_day_tables(m, whole_count(m.node_count, "node_count"));
    build_water_by_days_entries(ctx);
    print_water_by_days_pages(ctx);
    release_day_tables(m);
}

}  // namespace kanromo
