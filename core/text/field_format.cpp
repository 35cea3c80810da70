/*
 * Writes the fixed-width fields of report and log lines. Numbers go through a NumberMask and are
 * right-justified to exactly the mask's width, with 7 significant digits for a float and 15 for a
 * double or int32. A number-or-text value is formatted as a number or, when it holds text,
 * right-justified by characters. Texts are padded on the right or right-aligned by double their
 * character count. The string_view overloads read the mask into a NumberMask on each call, and
 * each fmt_* or pad_right wrapper fills an empty string through its append_* form, so both share
 * one path.
 */
#include "core/text/field_format.h"

#include <cstdio>

#include "core/text/text_encoding.h"

namespace kanromo {

namespace {

// The last `width` characters of the text preceded by `width` spaces.
std::string right_justify(std::string_view mask, std::string text) {
    // The width counts code points, not bytes, so a multibyte mask character counts as one place.
    size_t width = char_count(mask);
    // Non-ASCII text is padded with `width` spaces and cut to its last `width` code points: with
    // width 3, "日本" becomes " 日本".
    if (!is_ascii(text)) return last_chars(std::string(width, ' ') + text, width);
    // ASCII text is handled in bytes: with width 3, "12345" becomes "345" and "7" becomes "  7".
    if (text.size() >= width)
        text.erase(0, text.size() - width);
    else
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string general_form(double value, int significant) {
    // Returning "0" early keeps a negative zero from printing as "-0".
    if (value == 0) return "0";
    char buffer[64];
    // %G switches to exponent form for small or large values: 0.00001 with 7 digits gives "1E-05".
    std::snprintf(buffer, sizeof buffer, "%.*G", significant, value);
    return buffer;
}

}  // namespace

void append_number_mask(std::string& out, std::string_view mask, double value, int significant) {
    append_number_mask(out, NumberMask(mask), value, significant);
}

std::string format_number_mask(std::string_view mask, double value, int significant) {
    std::string out;
    append_number_mask(out, mask, value, significant);
    return out;
}

void append_right(std::string& out, const NumberMask& mask, float value) { append_number_right(out, mask, value, 7); }

void append_right(std::string& out, const NumberMask& mask, double value) { append_number_right(out, mask, value, 15); }

void append_right(std::string& out, std::string_view mask, float value) { append_right(out, NumberMask(mask), value); }

void append_right(std::string& out, std::string_view mask, double value) { append_right(out, NumberMask(mask), value); }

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
    // Every int32 converts to double exactly, and 15 significant digits cover all its digits.
    append_number_right(out, NumberMask(mask), static_cast<double>(value), 15);
    return out;
}

std::string fmt_right(std::string_view mask, const NumberOrText& value) {
    // A number takes the double overload with 15 digits; a text is justified by right_justify.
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
    // A text longer than `width` is kept whole.
    if (n < width) out.append(static_cast<size_t>(width - n), ' ');
}

std::string pad_left(long long width, std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    std::string_view trimmed = begin == std::string_view::npos
                                   ? std::string_view()
                                   : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    // Each character counts as two places: width 10 and "ab" give six spaces before "ab"; zero or
    // fewer spaces means none.
    long long spaces = width - 2 * static_cast<long long>(char_count(trimmed));
    std::string out;
    if (spaces > 0) out.assign(static_cast<size_t>(spaces), ' ');
    out += trimmed;
    return out;
}

std::string plain_number_text(float value) { return general_form(value, 7); }

std::string plain_number_text(double value) { return general_form(value, 15); }

}  // namespace kanromo
