#pragma once
// The results of a whole run as plain values, copied from the network model
// after every computed case (results_collector.h): what the exports write
// (JSON, CSV, the solver input file) and what the profile drawings read.
// Nothing here points back into the model, so the results outlive the run's
// per-case tables.
//
// Units are in the names: _m metres (lengths, heights, heads, grades),
// _mm millimetres (diameters), _lps litres per second (flows, demands),
// _mps metres per second, _per_mille the hydraulic gradient in 0/00.
// Values are the computed ones at full precision, not rounded for the
// reports: doubles as the model holds them, and the values of its
// single-precision tables as those single values (a unit conversion of such
// a value is computed in double and kept single, as the reports do). Flows and head
// losses are signed as the model holds them: along a loop walk positive in
// the walking direction, on a pipe positive from its `from` to its `to`.

#include <optional>
#include <string>
#include <vector>

namespace kanromo {

// Which pass computed a case: the design pass chooses the diameters (only
// when the data file designs them), the final pass computes with them and
// writes the reports.
enum class ResultPass { Design, Final };

struct NodeResult {
    std::string name;  // as in the node data sections
    // Demand parts of the case. Irrigation is the part from the area, soil
    // and period (or the given flow); miscellaneous the misc water; a
    // sub-source's inflow (positive) replaces the node's whole outflow.
    double irrigation_lps = 0;
    double misc_lps = 0;
    double sub_source_inflow_lps = 0;
    bool sub_source = false;
    double outflow_lps = 0;  // what the node takes from the network (negative: feeds it)
    double ground_m = 0;     // ground height from the node data
    // The levels of the node data report; none when no link ends at the
    // node (and it is not the start of the first link).
    bool has_levels = false;
    double grade_m = 0;            // hydraulic grade
    double effective_head_m = 0;   // grade minus ground
    double static_level_m = 0;     // level of water at rest that governs the node
    double static_pressure_m = 0;  // static level minus ground
};

struct PipeResult {
    int number = 0;  // pipe number, in record and slot order
    // The pipe as the node connections give it: `from` holds the record,
    // `to` is its successor (downstream when the flow is positive).
    std::string from;
    std::string to;
    double length_m = 0;
    double given_diameter_mm = 0;  // as written; 1 marks a designed diameter
    bool designed = false;
    double diameter_mm = 0;  // diameter the case was computed with
    // The computed diameter before rounding to a standard size: of this
    // case in the design pass, the largest over the design pass's cases in
    // the final pass; none for given diameters or without a design pass.
    std::optional<double> designed_unrounded_mm;
    // The hydraulic values, from the first loop link that carries the
    // pipe; a pipe on no loop or route has none.
    bool on_loop = false;
    std::string kind;  // pipe kind name
    double c_value = 0;
    double flow_lps = 0;  // positive from `from` to `to`
    double velocity_mps = 0;
    double gradient_per_mille = 0;
    double head_loss_m = 0;  // signed like the flow
};

// One link of a loop or route walk, in walk order.
struct WalkLink {
    std::string from;
    std::string to;
    int pipe = 0;
    bool reversed = false;  // walked against the pipe's direction
    double length_m = 0;
    double diameter_mm = 0;
    double flow_lps = 0;     // positive in the walking direction
    double head_loss_m = 0;  // signed like the flow
    // Walked length from the start of the loop to this link's to-node.
    double cumulative_length_m = 0;
    // Cumulative head loss and levels at both ends, as the grade stage and
    // the device stage left them.
    double from_cum_loss_m = 0;
    double to_cum_loss_m = 0;
    double from_ground_m = 0;
    double to_ground_m = 0;
    double from_grade_m = 0;
    double to_grade_m = 0;
    double from_static_m = 0;
    double to_static_m = 0;
    // A booster pump or reducing valve at the link's downstream node and the
    // head it adds (positive) or removes (negative).
    bool device = false;
    double device_head_m = 0;
};

struct LoopResult {
    int number = 0;     // loop number of the loop list
    bool open = false;  // an open route; otherwise a closed loop
    std::vector<WalkLink> links;
};

enum class DeviceKind { Booster, ReducingValve };

struct DeviceResult {
    DeviceKind kind = DeviceKind::Booster;
    std::string node;  // the node the device sits at
    int loop = 0;      // loop number and link index (1-based) of the device link
    int link = 0;
    int pipe = 0;                 // the pipe of the device link; the device sits at its `to` end
    double set_level_m = 0;       // the grade the device sets (|pressure change|)
    double upstream_grade_m = 0;  // grade before and at the device node
    double node_grade_m = 0;
    double head_m = 0;  // added (booster, positive) or removed (valve, negative)
};

struct CaseResults {
    int case_number = 0;  // 1 the ordinary period, d + 1 day d
    std::string case_name;
    ResultPass pass = ResultPass::Final;
    int correction_iterations = 0;  // loop-correction iterations of the case
    double total_outflow_lps = 0;
    std::vector<NodeResult> nodes;  // in node-data order
    std::vector<PipeResult> pipes;  // in pipe-number order
    std::vector<LoopResult> loops;  // in loop-list order
    std::vector<DeviceResult> devices;
};

struct RunResults {
    std::string title;
    std::vector<std::string> case_names;  // case 1 first
    double high_water_level_m = 0;
    double low_water_level_m = 0;
    double accuracy_m = 0;
    bool diameters_designed = false;
    std::vector<CaseResults> cases;  // in the order computed

    // The case of a pass, or nullptr when it was not computed.
    const CaseResults* find(ResultPass pass, int case_number) const {
        for (const CaseResults& c : cases)
            if (c.pass == pass && c.case_number == case_number) return &c;
        return nullptr;
    }
};

}  // namespace kanromo
