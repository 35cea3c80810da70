#include "core/results/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kanromo {

#if !defined(__cpp_lib_to_chars)
namespace {

// The shortest text that reads back as the same value (as a float where
// `as_single`), for a standard library without the floating-point
// to_chars: the fewest significant digits that C's "%.*e" rounds to and
// that read back exactly, laid out plain ("123.5", "0.001") or with an
// exponent ("1e+22"), whichever is shorter, plain on a tie.
void append_shortest_number(std::string& out, double value, bool as_single) {
    char buffer[320];
    const int max_digits = as_single ? 9 : 17;
    int digits = 1;
    for (; digits < max_digits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
        const bool same = as_single ? std::strtof(buffer, nullptr) == static_cast<float>(value)
                                    : std::strtod(buffer, nullptr) == value;
        if (same) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
    // buffer: [-]d[.ddd]e(+|-)xx
    const std::string scientific(buffer);
    const size_t e = scientific.find('e');
    const bool negative = scientific[0] == '-';
    std::string significand;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (scientific[i] != '.') significand += scientific[i];
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const int count = static_cast<int>(significand.size());
    std::string plain = negative ? "-" : "";
    if (exponent < 0) {
        plain += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + significand;
    } else if (exponent + 1 >= count) {
        // A whole number: all of its exact digits, as many as the shortest
        // digits padded with zeros.
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        plain = buffer;
    } else {
        plain += significand.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                 significand.substr(static_cast<size_t>(exponent + 1));
    }
    out += plain.size() <= scientific.size() ? plain : scientific;
}

}  // namespace
#endif

void append_exact_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {  // also for -0
        out += '0';
        return;
    }
    // A value that a single-precision table held is written with the digits
    // that tell that single value, not with those of its widening.
    const bool in_single_range = std::fabs(value) <= std::numeric_limits<float>::max();
    const float single = in_single_range ? static_cast<float>(value) : 0.0f;
    const bool is_single = in_single_range && static_cast<double>(single) == value;
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    std::to_chars_result r = is_single ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                       : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
#else
    append_shortest_number(out, value, is_single);
#endif
}

std::string exact_number(double value) {
    std::string out;
    append_exact_number(out, value);
    return out;
}

namespace {

bool needs_escape(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

}  // namespace

void append_json_string(std::string& out, const std::string& text) {
    out += '"';
    size_t plain = 0;  // the start of the characters not yet appended
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (!needs_escape(c)) continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
    }
    out.append(text, plain, std::string::npos);
    out += '"';
}

std::string json_string(const std::string& text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

void append_csv_field(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    out += '"';
}

std::string csv_field(const std::string& text) {
    std::string out;
    append_csv_field(out, text);
    return out;
}

}  // namespace kanromo
