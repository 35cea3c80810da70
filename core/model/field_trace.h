#pragma once
// A record of every field the readers take from the data file: where it
// began, its text, and whether it was read as a number; and where each
// section's data began. Kept only when a check of the data file asks for it
// (DataFile::trace_fields); a calculation keeps none, and nothing a reader
// does depends on it.

#include <cstddef>
#include <string>
#include <vector>

namespace kanromo {

struct TracedField {
    long long line = 0;  // line of the data file where the field began
    std::string text;    // a text field's text; a number field's text only when it is not a number
    bool number = false;  // read as a number
    bool not_a_number = false;  // read as a number, but its text is none (and not empty): taken as 0
};

struct TracedSection {
    std::string name;          // the section's name as its reader gives it ("節点接続")
    long long marker_line = 0;  // line of its marker "*"
    size_t first_field = 0;    // index in `fields` of its first data field
};

struct FieldTrace {
    std::vector<TracedField> fields;
    std::vector<TracedSection> sections;
};

}  // namespace kanromo
