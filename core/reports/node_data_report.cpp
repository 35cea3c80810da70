// The node data of the hydraulic calculation report: one row per node, in
// the order of the node data sections, with hydraulic head, ground height,
// effective head and static pressure.

#include <optional>
#include <utility>

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/data_section.h"
#include "core/reports/displayed_values.h"
#include "core/reports/report_stages.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

const DataSectionLayout kLayout{
    " ［節 点 デ - タ］ ",
    "節点名     動水頭      地盤高     有効水頭      静水圧  ",
    std::string(55, '*') + " ",
    "              (m)         (m)         (m)          (m)  ",
};

// The masks of the number columns.
const NumberMask kHeadMask("####0.##0");  // head, ground height, effective head
const NumberMask kPressureMask("#####0.##0");

struct NodeRow {
    std::string name;
    float head;
    float ground;
    float effective_head;
    float static_pressure;
};

// The row of node i: node 1 from the start of the first link when that link
// starts there (with the node's own ground height), every node otherwise
// from the end of the first link that ends at it; none when no link does.
std::optional<NodeRow> node_row(const NetworkModel& m, const FirstLinks& first, long long i) {
    const std::string& name = m.data_node_name[i];
    if (i == 1 && m.loop_link_from(1, 1) == name) {
        float grade = m.loop_link_from_grade(1, 1);
        float ground = m.node_ground_height[1];
        return NodeRow{m.loop_link_from(1, 1), grade, ground, single_difference(grade, ground),
                       single_difference(m.loop_link_from_static(1, 1), m.loop_link_from_ground(1, 1))};
    }
    std::optional<LoopLink> link = first.ending_at(name);
    if (!link) return std::nullopt;
    long long k = link->k, g = link->g;
    float grade = m.loop_link_to_grade(k, g);
    float ground = m.loop_link_to_ground(k, g);
    return NodeRow{m.loop_link_to(k, g), grade, ground, single_difference(grade, ground),
                   single_difference(m.loop_link_to_static(k, g), ground)};
}

}  // namespace

void print_node_data(RunContext& ctx) {
    StageScope stage(ctx, "水理計算書の節点データ");
    const NetworkModel& m = ctx.model;
    const FirstLinks& first = first_links(ctx);
    print_data_section(ctx, kLayout, whole_count(m.node_count, "node_count"), [&](long long i) {
        std::optional<NodeRow> row = node_row(m, first, i);
        if (!row) return;
        clear_line_buffer(ctx);
        std::string& line = ctx.line_buffer;
        append_pad_right(line, 5, row->name);
        for (auto [mask, value] :
             {std::pair{&kHeadMask, row->head}, std::pair{&kHeadMask, row->ground},
              std::pair{&kHeadMask, row->effective_head}, std::pair{&kPressureMask, row->static_pressure}}) {
            line += "   ";
            append_right(line, *mask, value);
        }
        report_tab_line(ctx, kDataSectionColumn, line);
    });
}

}  // namespace kanromo
