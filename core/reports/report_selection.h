#pragma once
// The parts of the hydraulic calculation report that the print mode of the
// control record selects.

#include <cstdint>

namespace kanromo {

struct HydraulicReportParts {
    bool node_data;
    bool pipe_data;
    bool calculation_sheet;

    bool operator==(const HydraulicReportParts&) const = default;
};

// 1: node and pipe data; 2: calculation sheet; 4: node data and calculation
// sheet; 5: nothing; every other value: all three parts.
HydraulicReportParts hydraulic_report_parts(int32_t print_mode);

}  // namespace kanromo
