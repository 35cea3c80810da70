#pragma once
// The formatting floor of the reports: the report a run wrote, made again
// the plainest correct way into memory. Its text between the number fields
// is copied as it stands and every number field is formatted again by the
// standard library's fixed-point conversion (std::to_chars with the field's
// decimals, commas put back where the field groups its digits). So the
// floor writes the same bytes with the same number fields, and costs what
// formatting them and writing the report costs and nothing more.

#include <cstddef>
#include <string>
#include <vector>

namespace kanromo::bench {

struct ReportFloor {
    struct Piece {
        size_t text_begin = 0, text_size = 0;  // bytes copied before the field
        bool has_field = false;
        double value = 0;
        int decimals = 0;
        bool grouping = false;
    };
    std::string report;  // the report file as the run wrote it
    std::vector<Piece> pieces;
    size_t fields = 0;  // number fields formatted
};

// Finds the number fields of a report (CP932 bytes): runs of digits with a
// sign, a decimal point or commas between blanks, which the fixed-point
// conversion gives back exactly.
ReportFloor prepare_report_floor(std::string report);

// Writes the report again into `out` (its memory kept from run to run).
void write_report_floor(const ReportFloor& floor, std::string& out);

}  // namespace kanromo::bench
