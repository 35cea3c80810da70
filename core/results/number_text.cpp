#include "core/results/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace kanromo {

namespace {

#if !defined(__cpp_lib_to_chars)
// For a standard library without the floating-point to_chars: the fewest
// significant digits that read back as `value` (C's "%.*e" rounds the
// exact binary value), laid out as to_chars lays them out: fixed or
// scientific, whichever is shorter, fixed on a tie.
template <typename T>
std::string shortest_text(T value) {
    char buffer[400];  // the widest whole double has 309 digits
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buffer, nullptr))
                                                : static_cast<T>(std::strtod(buffer, nullptr));
        if (back == value) break;
    }
    const std::string text(buffer);
    const bool negative = text[0] == '-';
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    const int n = static_cast<int>(digits.size());
    const int point = exponent + 1;  // |value| = 0.digits × 10^point
    std::string fixed;
    if (point >= n) {
        // A whole number is written with all its digits, as printf writes it.
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
        fixed = buffer;
    } else if (point > 0) {
        fixed = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    }
    char exponent_text[8];
    std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exponent_text;
    return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}
#endif

}  // namespace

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
    const bool as_single = in_single_range && static_cast<double>(single) == value;
#if defined(__cpp_lib_to_chars)
    char buffer[32];
    std::to_chars_result r = as_single ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                       : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
#else
    out += as_single ? shortest_text(single) : shortest_text(value);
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
