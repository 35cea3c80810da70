#include "core/text/number_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/text/decimal_digits.h"
#include "core/text/text_encoding.h"

namespace kanromo {

NumberMask::NumberMask(std::string_view mask) : width(static_cast<int>(char_count(mask))) {
    int first_zero = -1;
    for (char c : mask) {
        if (!has_point) {
            if (c == '#' || c == '0') {
                if (c == '0' && first_zero < 0) first_zero = int_places;
                ++int_places;
            } else if (c == ',') {
                grouping = true;
            } else if (c == '.') {
                has_point = true;
            }
        } else if (c == '#' || c == '0') {
            ++frac_places;
            if (c == '0') frac_min_digits = frac_places;
        }
    }
    int_min_digits = first_zero < 0 ? 0 : int_places - first_zero;
}

namespace {

// A report's fields and every mask up to these places are written whole in
// 64-bit integers into a buffer of kFieldBuffer characters (sign, 24
// places and their commas, point, 18 fraction digits).
constexpr int kMaxIntPlaces = 24;
constexpr int kMaxFracPlaces = 18;
constexpr size_t kFieldBuffer = 64;

// n / 10^k for k from 0 to 19, each a division by a constant (which the
// compiler makes a multiplication) rather than by a variable.
template <size_t... K>
constexpr std::array<uint64_t (*)(uint64_t), sizeof...(K)> power_of_ten_dividers(std::index_sequence<K...>) {
    return {[](uint64_t n) { return n / kPowersOfTen[K]; }...};
}
constexpr auto kDivideByPowerOfTen = power_of_ten_dividers(std::make_index_sequence<20>());

// The text of the number written backwards from `end`, its first character
// returned: the number's significant digits as one integer, rounded half
// away from zero to the mask's decimals as one integer
// n = round(|value| × 10^decimals), then its digits placed from the last.
// Null when n would not fit 64 bits (|value| ≥ 10^(19 − decimals)), the
// value is not finite or the mask is longer than the buffer is made for.
char* write_field_backwards(const NumberMask& mask, double value, int significant, char* end) {
    if (!std::isfinite(value) || mask.int_places > kMaxIntPlaces || mask.frac_places > kMaxFracPlaces) return nullptr;
    const DecimalSignificand d = decimal_significand(std::fabs(value), significant);
    const int decimals = mask.frac_places;
    // |value| = significand × 10^(point − count): n is the significand
    // scaled by 10^shift, or cut by 10^−shift digits with the first of them
    // rounding it up from 5 (every cut digit when there are more than the
    // significand has).
    const int shift = d.point - d.count + decimals;
    uint64_t n = 0;
    if (shift >= 0) {
        if (d.point + decimals > 19) return nullptr;
        n = d.significand * kPowersOfTen[shift];
    } else if (-shift <= d.count) {
        const uint64_t cut = kPowersOfTen[-shift];
        n = kDivideByPowerOfTen[static_cast<size_t>(-shift)](d.significand);
        if (d.significand - n * cut >= cut / 2) ++n;
    }

    // The fraction's digits from the last, its trailing zeros dropped down
    // to the mask's; what remains of n is the integer part.
    char* p = end;
    if (mask.has_point) {
        int fraction_digits = decimals;
        while (fraction_digits > mask.frac_min_digits && n % 10 == 0) {
            n /= 10;
            --fraction_digits;
        }
        for (int i = 0; i < fraction_digits; ++i) {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        *--p = '.';
    }
    // Integer digits without leading zeros, filled up to the mask's zeros,
    // a comma before every third from the point.
    for (int places = 0; n != 0 || places < mask.int_min_digits; ++places) {
        if (mask.grouping && places > 0 && places % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    if (value < 0) *--p = '-';
    return p;
}

// Any other number, digit by digit: the same rules on the decimal text of
// its significant digits, in a text as long as it takes.
std::string masked_text_by_digits(const NumberMask& mask, double value, int significant) {
    if (!std::isfinite(value)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.*G", significant, value);
        return buffer;
    }
    const DecimalDigits d = decimal_digits(std::fabs(value), significant);

    // The digits kept: the integer digits (none when |value| < 1) and the
    // mask's fraction digits, rounded half away from zero at the first digit
    // not kept. Place 0 is left free for a carry out of the integer digits.
    int lead = d.point > 0 ? d.point : 0;
    const int decimals = mask.frac_places;
    std::string all(static_cast<size_t>(1 + lead + decimals), '0');
    for (int i = 0; i < lead + decimals; ++i) all[static_cast<size_t>(1 + i)] = d.digit(i - lead + d.point);
    int first = 1;
    const int next = d.point + decimals;  // the first digit not kept
    if (next >= 0 && next < d.count && d.digits[next] >= '5') {
        int i = lead + decimals;
        while (i >= 1 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
        if (i >= 1) {
            ++all[static_cast<size_t>(i)];
        } else {
            all[0] = '1';
            first = 0;
            ++lead;
        }
    }

    // Integer digits without leading zeros, filled up to the mask's zeros;
    // fraction digits without the trailing zeros the mask does not ask for.
    const char* int_digits = all.data() + first;
    int int_count = lead;
    while (int_count > 0 && *int_digits == '0') ++int_digits, --int_count;
    const int zeros = std::max(0, mask.int_min_digits - int_count);
    const char* frac_digits = all.data() + first + lead;
    int frac_count = decimals;
    while (frac_count > mask.frac_min_digits && frac_digits[frac_count - 1] == '0') --frac_count;

    // Sign, places with a comma before every third, point and fractions.
    std::string text;
    if (value < 0) text += '-';
    const int places = zeros + int_count;
    for (int i = 0; i < places; ++i) {
        if (mask.grouping && i > 0 && (places - i) % 3 == 0) text += ',';
        text += i < zeros ? '0' : int_digits[i - zeros];
    }
    if (mask.has_point) {
        text += '.';
        text.append(frac_digits, static_cast<size_t>(frac_count));
    }
    return text;
}

}  // namespace

void append_number_mask(std::string& out, const NumberMask& mask, double value, int significant) {
    char buffer[kFieldBuffer];
    char* const end = buffer + sizeof buffer;
    if (const char* begin = write_field_backwards(mask, value, significant, end))
        out.append(begin, static_cast<size_t>(end - begin));
    else
        out += masked_text_by_digits(mask, value, significant);
}

void append_number_right(std::string& out, const NumberMask& mask, double value, int significant) {
    char buffer[kFieldBuffer];
    char* const end = buffer + sizeof buffer;
    const size_t width = static_cast<size_t>(mask.width);
    // A number's text is ASCII, so characters are bytes: on a buffer of
    // spaces, the last `width` bytes are the field.
    if (width <= sizeof buffer) {
        std::memset(buffer, ' ', sizeof buffer);
        if (write_field_backwards(mask, value, significant, end)) {
            out.append(end - width, width);
            return;
        }
    } else if (const char* begin = write_field_backwards(mask, value, significant, end)) {
        out.append(width - static_cast<size_t>(end - begin), ' ');
        out.append(begin, static_cast<size_t>(end - begin));
        return;
    }
    const std::string text = masked_text_by_digits(mask, value, significant);
    if (text.size() >= width) {
        out.append(text, text.size() - width, width);
    } else {
        out.append(width - text.size(), ' ');
        out += text;
    }
}

}  // namespace kanromo
