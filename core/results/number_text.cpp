#include "core/results/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kanromo {

void append_exact_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0) {  // also for -0
        out += '0';
        return;
    }
    char buffer[32];
    // A value that a single-precision table held is written with the digits
    // that tell that single value, not with those of its widening.
    const bool in_single_range = std::fabs(value) <= std::numeric_limits<float>::max();
    const float single = in_single_range ? static_cast<float>(value) : 0.0f;
    std::to_chars_result r = in_single_range && static_cast<double>(single) == value
                                 ? std::to_chars(buffer, buffer + sizeof buffer, single)
                                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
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
