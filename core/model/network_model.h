#pragma once
// The network model: every program-wide scalar and table of a run, under its
// own name. Readers, stages and reports communicate only through it. A run
// starts from a fresh model (every scalar 0, every text empty, no table).
//
// Types follow the data model: counts and options are 32-bit integers (the
// output device 16-bit), quantities single precision (`float`), loop link
// flows, head losses, demand parts and the total outflow double. Values are
// computed in double and rounded to single only when stored.
//
// Indexes: every index is 1-based; index 0 of every table exists and stays 0
// (a stage walking a loop reads element 0 as the value before the first
// link), and the readers fill 1..n. A two-index table takes the owner last:
// [link, loop] (`loop_link_to`(k, g) is link k of loop g), [slot, node],
// [entry, node], [kind, node], [case, node], [case, sub-source]. Every
// function or structure that names a loop link takes the same order, (link,
// loop): LinkIndex::position, CorrectionWork::at, link_text, LinkRef and
// LoopLink.

#include <cstdint>
#include <string>

#include "core/model/table.h"
#include "core/model/table_text.h"
#include "core/text/number_or_text.h"

namespace kanromo {

using Text = std::string;

struct NetworkModel {
    // ---- Run driver -------------------------------------------------------
    Text input_file_name = "KGA.DAT";
    Text start_time_text;
    int16_t report_open = 0;

    // ---- Control record ---------------------------------------------------
    int32_t pipe_kind_count = 0;
    int32_t diameter_count = 0;
    int32_t flow_option = 0;
    int32_t diameter_option = 0;
    float study_diameter = 0;
    float minimum_diameter = 0;
    int32_t progress_flag = 0;
    int32_t print_mode = 0;
    int32_t supply_report_flag = 0;
    int32_t check_flag = 0;
    int16_t output_device = 0;
    NumberOrText piping;  // field 12: read and echoed only
    int32_t design_flag = 0;

    // ---- Level record -----------------------------------------------------
    float accuracy = 0;
    float high_water_level = 0;
    float low_water_level = 0;
    int32_t case_count = 0;
    int32_t misc_kind_count = 0;
    int32_t pressure_point_count = 0;

    // ---- Irrigation parameters --------------------------------------------
    float irrigation_efficiency = 0;
    int32_t management_water_flag = 0;
    int32_t sub_source_count = 0;
    int32_t soil_count = 0;
    Table1<TableText> soil_name{"soil_name"};
    Table1<float> soil_puddling_depth{"soil_puddling_depth"};
    Table1<float> soil_management_depth{"soil_management_depth"};
    Table1<float> soil_ordinary_depth{"soil_ordinary_depth"};
    Table1<TableText> sub_source_node{"sub_source_node"};
    Table2<float> sub_source_flow{"sub_source_flow"};  // [case, sub-source]

    // ---- Title, cases, pipe kinds, diameters, design criteria --------------
    Text project_title;
    Table1<TableText> case_name{"case_name"};
    Table1<TableText> pipe_kind_name{"pipe_kind_name"};
    Table1<float> pipe_kind_c{"pipe_kind_c"};
    Table1<float> pipe_kind_dmin{"pipe_kind_dmin"};
    Table1<float> pipe_kind_dmax{"pipe_kind_dmax"};
    Table1<float> diameter_list{"diameter_list"};
    Table1<float> diameter_dmin{"diameter_dmin"};
    Table1<float> diameter_dmax{"diameter_dmax"};
    Table1<float> trial_diameter{"trial_diameter"};
    Table1<float> trial_gradient{"trial_gradient"};

    // ---- Node connections -------------------------------------------------
    Table1<TableText> node_name{"node_name"};
    Table2<TableText> successor_name{"successor_name"};  // [slot, node]
    Table2<float> link_diameter{"link_diameter"};   // [slot, node]
    Table2<float> link_length{"link_length"};       // [slot, node]
    Table2<float> link_kind{"link_kind"};           // [slot, node]
    Table1<float> node_in_count{"node_in_count"};
    Table1<float> node_out_count{"node_out_count"};
    Table1<TableText> data_node_name{"data_node_name"};
    float node_count = 0;
    float pipe_count = 0;
    float length_count = 0;
    int32_t echo_line_count = 0;  // page line counter of the input echo

    // ---- Loop list --------------------------------------------------------
    Table1<TableText> loop_list_entry{"loop_list_entry"};
    int32_t loop_count = 0;
    float loop_list_length = 0;
    Table1<float> loop_link_count{"loop_link_count"};
    float max_loop_links = 0;
    Table1<float> loop_number{"loop_number"};
    Table2<TableText> loop_link_from{"loop_link_from"};  // [link, loop]
    Table2<TableText> loop_link_to{"loop_link_to"};      // [link, loop]
    Table1<float> loop_is_open{"loop_is_open"};
    float connection_message_count = 0;
    Table1<TableText> loop_node_sequence{"loop_node_sequence"};  // intermediate
    Table1<float> group_node_count{"group_node_count"};     // intermediate

    // ---- Node data --------------------------------------------------------
    Table1<float> node_ground_height{"node_ground_height"};
    Table1<float> node_area{"node_area"};
    Table1<float> node_days{"node_days"};
    Table1<float> node_soil{"node_soil"};
    Table1<float> node_misc_water{"node_misc_water"};
    Table2<float> node_given_flow{"node_given_flow"};  // [case, node]

    // ---- Miscellaneous water, pressure points ------------------------------
    Table1<TableText> misc_kind_name{"misc_kind_name"};
    Table1<float> misc_kind_unit{"misc_kind_unit"};
    Table2<float> node_misc_units{"node_misc_units"};                  // [kind, node]
    Table2<float> node_misc_water_by_kind{"node_misc_water_by_kind"};  // [kind, node]
    Table1<TableText> pressure_node_name{"pressure_node_name"};
    Table1<float> pressure_change{"pressure_change"};
    int32_t page_line_count = 0;

    // ---- Derived pipe tables ----------------------------------------------
    Table2<float> link_pipe_number{"link_pipe_number"};      // [slot, node]
    Table2<float> node_upstream_pipe{"node_upstream_pipe"};  // [entry, node]
    Table2<float> loop_link_reversed{"loop_link_reversed"};  // [link, loop]
    Table2<float> loop_link_pipe{"loop_link_pipe"};
    Table2<float> loop_link_input_diameter{"loop_link_input_diameter"};
    Table2<float> loop_link_diameter{"loop_link_diameter"};
    Table2<float> loop_link_length{"loop_link_length"};
    Table2<float> loop_link_kind{"loop_link_kind"};
    Table2<TableText> loop_link_kind_name{"loop_link_kind_name"};
    Table2<float> loop_link_max_diameter{"loop_link_max_diameter"};
    // The diameter the sizing computed before rounding to a standard size,
    // in the latest design-pass case (0 for given diameters), for the exports.
    Table2<double> loop_link_sized_diameter{"loop_link_sized_diameter"};
    int32_t diameters_fixed = 0;

    // ---- Computation driver and per-case tables -----------------------------
    int32_t current_case = 0;
    float correction_call_count = 0;
    float correction_count = 0;
    float accumulation_sweep_count = 0;
    float trace_variant = 0;
    double total_outflow = 0;

    Table1<float> node_outflow{"node_outflow"};
    Table1<double> demand_normal{"demand_normal"};
    Table1<double> demand_management{"demand_management"};
    Table1<double> demand_puddling{"demand_puddling"};
    Table1<double> demand_misc{"demand_misc"};
    Table1<double> demand_given{"demand_given"};
    Table2<float> up_pipe_flow{"up_pipe_flow"};      // [entry, node]
    Table2<float> down_pipe_flow{"down_pipe_flow"};  // [slot, node]
    Table1<float> node_through_flow{"node_through_flow"};

    Table2<double> loop_link_flow{"loop_link_flow"};            // [link, loop]
    Table2<double> loop_link_head_loss{"loop_link_head_loss"};  // [link, loop]
    Table2<float> loop_link_c_value{"loop_link_c_value"};
    Table2<float> loop_link_trial_gradient{"loop_link_trial_gradient"};

    // Loop correction work tables.
    Table2<float> link_head_loss_cum{"link_head_loss_cum"};
    Table1<float> loop_residual{"loop_residual"};
    Table2<float> link_hq{"link_hq"};
    Table2<float> link_hq_cum{"link_hq_cum"};
    Table1<float> loop_hq_sum{"loop_hq_sum"};
    Table1<float> loop_flow_correction{"loop_flow_correction"};
    Table2<float> loop_link_velocity{"loop_link_velocity"};
    Table2<float> loop_link_gradient{"loop_link_gradient"};

    // Devices, grades, static levels.
    Table2<float> loop_link_device_flag{"loop_link_device_flag"};
    Table2<float> loop_link_from_ground{"loop_link_from_ground"};
    Table2<float> loop_link_to_ground{"loop_link_to_ground"};
    Table2<float> loop_link_from_grade{"loop_link_from_grade"};
    Table2<float> loop_link_to_grade{"loop_link_to_grade"};
    Table2<float> loop_link_from_cum_loss{"loop_link_from_cum_loss"};
    Table2<float> loop_link_to_cum_loss{"loop_link_to_cum_loss"};
    Table2<float> loop_link_from_static{"loop_link_from_static"};
    Table2<float> loop_link_to_static{"loop_link_to_static"};
    Table2<float> loop_link_device_head{"loop_link_device_head"};
    Table2<float> loop_link_from_change{"loop_link_from_change"};
    Table2<float> loop_link_to_change{"loop_link_to_change"};
    Table2<TableText> loop_link_device_label{"loop_link_device_label"};
    float shared_change = 0;
    float loop_device_head = 0;

    // Pipe summary.
    Table1<TableText> pipe_summary_from{"pipe_summary_from"};
    Table1<TableText> pipe_summary_to{"pipe_summary_to"};
    Table1<float> pipe_summary_diameter{"pipe_summary_diameter"};
    Table1<TableText> pipe_summary_kind{"pipe_summary_kind"};
    Table1<float> pipe_summary_head{"pipe_summary_head"};
    int32_t summary_page_count = 0;

    // ---- Reports ------------------------------------------------------------
    int32_t print_requested = 0;
    float page_row_count = 0;
    float sheet_page_number = 0;
    Table1<TableText> day_table_node{"day_table_node"};
    Table1<TableText> day_table_soil{"day_table_soil"};
    Table1<float> day_table_depth{"day_table_depth"};
    Table1<float> day_table_area{"day_table_area"};
    Table1<double> day_table_supply{"day_table_supply"};
    Table1<double> day_table_misc{"day_table_misc"};
    Table1<double> day_table_total{"day_table_total"};
    int32_t day_table_count = 0;
};

}  // namespace kanromo
