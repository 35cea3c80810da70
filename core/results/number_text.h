#pragma once
// Numbers and texts as the exports write them: numbers in the shortest form
// that reads back to the same double (no rounding for display), texts
// escaped for JSON or quoted for CSV.

#include <string>

namespace kanromo {

// The shortest decimal text that reads back to `value`, or, for a value
// that single precision holds exactly (the widened values of the model's
// single-precision tables), to that single value; "null" for a value that is
// not finite (JSON has no infinity).
std::string exact_number(double value);
// The same, appended to `out`.
void append_exact_number(std::string& out, double value);

// A JSON string literal, quotes included; UTF-8 passes through unchanged.
std::string json_string(const std::string& text);
// The same, appended to `out`.
void append_json_string(std::string& out, const std::string& text);

// A CSV field: as it is, or quoted (quotes doubled) when it holds a comma,
// a quote or a line end.
std::string csv_field(const std::string& text);
// The same, appended to `out`.
void append_csv_field(std::string& out, const std::string& text);

}  // namespace kanromo
