#include "core/text/field_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text/decimal_digits.h"
#include "core/text/text_encoding.h"

namespace kanromo {

namespace {

// Shape of a number mask: placeholders of the integer and fraction parts.
struct MaskShape {
    int int_places = 0;      // # and 0 before the point
    int int_min_digits = 0;  // places from the first 0 to the point
    bool grouping = false;   // a comma among the integer places
    bool has_point = false;
    int frac_places = 0;
    int frac_min_digits = 0;  // places up to the last 0 after the point
};

MaskShape parse_mask(std::string_view mask) {
    MaskShape shape;
    int first_zero = -1;
    for (char c : mask) {
        if (!shape.has_point) {
            if (c == '#' || c == '0') {
                if (c == '0' && first_zero < 0) first_zero = shape.int_places;
                ++shape.int_places;
            } else if (c == ',') {
                shape.grouping = true;
            } else if (c == '.') {
                shape.has_point = true;
            }
        } else if (c == '#' || c == '0') {
            ++shape.frac_places;
            if (c == '0') shape.frac_min_digits = shape.frac_places;
        }
    }
    shape.int_min_digits = first_zero < 0 ? 0 : shape.int_places - first_zero;
    return shape;
}

// The last `width` characters of the text preceded by `width` spaces.
std::string right_justify(std::string_view mask, std::string text) {
    size_t width = char_count(mask);
    if (!is_ascii(text)) return last_chars(std::string(width, ' ') + text, width);
    if (text.size() >= width)
        text.erase(0, text.size() - width);
    else
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string general_form(double value, int significant) {
    if (value == 0) return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", significant, value);
    return buffer;
}

// The text of a number by a mask, written once into a buffer on the stack:
// a report's fields fit it; a value far outside a report's range takes the
// text held in `large`.
struct MaskText {
    char small[160];
    std::string large;
};

std::string_view number_mask_text(std::string_view mask, double value, int significant, MaskText& text) {
    if (!std::isfinite(value)) {
        text.large = general_form(value, significant);
        return text.large;
    }
    const MaskShape shape = parse_mask(mask);
    const DecimalDigits d = decimal_digits(std::fabs(value), significant);

    // The digits kept: the integer digits (none when |value| < 1) and the
    // mask's fraction digits, rounded half away from zero at the first digit
    // not kept. Place 0 is left free for a carry out of the integer digits.
    int lead = d.point > 0 ? d.point : 0;
    const int decimals = shape.frac_places;
    const size_t size = static_cast<size_t>(1 + lead + decimals);
    char small[64];
    std::string large;  // only for values far outside a report's range
    if (size > sizeof small) large.resize(size);
    char* all = size > sizeof small ? large.data() : small;
    all[0] = '0';
    for (int i = 0; i < lead + decimals; ++i) all[1 + i] = d.digit(i - lead + d.point);
    int first = 1;
    const int next = d.point + decimals;  // the first digit not kept
    if (next >= 0 && next < d.count && d.digits[next] >= '5') {
        int i = lead + decimals;
        while (i >= 1 && all[i] == '9') all[i--] = '0';
        if (i >= 1) {
            ++all[i];
        } else {
            all[0] = '1';
            first = 0;
            ++lead;
        }
    }

    // Integer digits without leading zeros, filled up to the mask's zeros;
    // fraction digits without the trailing zeros the mask does not ask for.
    const char* int_digits = all + first;
    int int_count = lead;
    while (int_count > 0 && *int_digits == '0') ++int_digits, --int_count;
    const int zeros = std::max(0, shape.int_min_digits - int_count);
    const char* frac_digits = all + first + lead;
    int frac_count = decimals;
    while (frac_count > shape.frac_min_digits && frac_digits[frac_count - 1] == '0') --frac_count;

    // Sign, places with a comma before every third, point and fractions.
    const int places = zeros + int_count;
    const size_t room = static_cast<size_t>(1 + places + places / 3 + 1 + frac_count);
    if (room > sizeof text.small) text.large.resize(room);
    char* const begin = room > sizeof text.small ? text.large.data() : text.small;
    char* p = begin;
    if (value < 0) *p++ = '-';
    for (int i = 0; i < places; ++i) {
        if (shape.grouping && i > 0 && (places - i) % 3 == 0) *p++ = ',';
        *p++ = i < zeros ? '0' : int_digits[i - zeros];
    }
    if (shape.has_point) {
        *p++ = '.';
        std::copy(frac_digits, frac_digits + frac_count, p);
        p += frac_count;
    }
    return {begin, static_cast<size_t>(p - begin)};
}

}  // namespace

void append_number_mask(std::string& out, std::string_view mask, double value, int significant) {
    MaskText text;
    out += number_mask_text(mask, value, significant, text);
}

std::string format_number_mask(std::string_view mask, double value, int significant) {
    std::string out;
    append_number_mask(out, mask, value, significant);
    return out;
}

namespace {

// The number by the mask, right-justified to the mask's width where it is
// written: its last `width` characters, or spaces before it. A number's
// text is ASCII, so characters are bytes.
void append_right(std::string& out, std::string_view mask, double value, int significant) {
    MaskText buffer;
    const std::string_view text = number_mask_text(mask, value, significant, buffer);
    const size_t width = char_count(mask);
    if (text.size() >= width) {
        out += text.substr(text.size() - width);
    } else {
        out.append(width - text.size(), ' ');
        out += text;
    }
}

}  // namespace

void append_right(std::string& out, std::string_view mask, float value) { append_right(out, mask, value, 7); }

void append_right(std::string& out, std::string_view mask, double value) { append_right(out, mask, value, 15); }

std::string fmt_right(std::string_view mask, float value) {
    std::string out;
    append_right(out, mask, value);
    return out;
}

std::string fmt_right(std::string_view mask, double value) {
    std::string out;
    append_right(out, mask, value);
    return out;
}

std::string fmt_right(std::string_view mask, int32_t value) {
    std::string out;
    append_right(out, mask, static_cast<double>(value), 15);
    return out;
}

std::string fmt_right(std::string_view mask, const NumberOrText& value) {
    if (value.is_number) return fmt_right(mask, value.number);
    return right_justify(mask, value.text);
}

std::string pad_right(long long width, std::string_view text) {
    std::string out;
    append_pad_right(out, width, text);
    return out;
}

void append_pad_right(std::string& out, long long width, std::string_view text) {
    long long n = static_cast<long long>(char_count(text));
    out += text;
    if (n < width) out.append(static_cast<size_t>(width - n), ' ');
}

std::string pad_left(long long width, std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    std::string_view trimmed = begin == std::string_view::npos
                                   ? std::string_view()
                                   : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    long long spaces = width - 2 * static_cast<long long>(char_count(trimmed));
    std::string out;
    if (spaces > 0) out.assign(static_cast<size_t>(spaces), ' ');
    out += trimmed;
    return out;
}

std::string plain_number_text(float value) { return general_form(value, 7); }

std::string plain_number_text(double value) { return general_form(value, 15); }

}  // namespace kanromo
