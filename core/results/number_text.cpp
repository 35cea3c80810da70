#include "core/results/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kanromo {

std::string exact_number(double value) {
    if (!std::isfinite(value)) return "null";
    if (value == 0) return "0";  // also for -0
    char buffer[32];
    // A value that a single-precision table held is written with the digits
    // that tell that single value, not with those of its widening.
    const float single = static_cast<float>(value);
    std::to_chars_result r = static_cast<double>(single) == value
                                 ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

std::string json_string(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + "\"";
}

}  // namespace kanromo
