/*
 * The fields run node data, pipe data, calculation sheet, so mode 2's {false, false, true} prints
 * the sheet alone.
 */
#include "core/reports/report_selection.h"

namespace kanromo {

HydraulicReportParts hydraulic_report_parts(int32_t print_mode) {
    switch (print_mode) {
        case 1:
            return {true, true, false};
        case 2:
            return {false, false, true};
        case 4:
            return {true, false, true};
        case 5:
            return {false, false, false};
        default:
            return {true, true, true};
    }
}

}  // namespace kanromo
