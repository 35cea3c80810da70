#include "core/text/decimal_digits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace kanromo {

namespace {

__extension__ typedef unsigned __int128 Wide;

int bit_width(Wide n) {
    const uint64_t high = static_cast<uint64_t>(n >> 64);
    return high != 0 ? 64 + std::bit_width(high) : std::bit_width(static_cast<uint64_t>(n));
}

// Decimal digits of n ≥ 1: bit_width × log10 2 rounded down is the count or
// one less.
int digit_count(uint64_t n) {
    const int estimate = (std::bit_width(n) * 1233) >> 12;
    return estimate + (n >= kPowersOfTen[estimate] ? 1 : 0);
}

void write_digits(uint64_t n, int count, char* out) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
}

// The digits by exact integer arithmetic: with |value| = m × 2^e, the number
// m × 10^j × 2^e (j chosen to leave a digit or two beyond the wanted ones)
// split into its whole part q and the remainder over 2^-e, in `Int`: 64 bits
// when the product fits them (a single-precision value of a report does),
// 128 bits otherwise. False when q exceeds 64 bits.
template <class Int>
bool scaled_digits(uint64_t m, int e, int j, int significant, DecimalSignificand& out) {
    const int low = std::min(j, 19);
    const Int scale = static_cast<Int>(kPowersOfTen[low]) * kPowersOfTen[j - low];
    Int scaled = static_cast<Int>(m) * scale;
    int shift = 0;
    if (e >= 0)
        scaled <<= e;
    else
        shift = -e;
    const Int whole = scaled >> shift;
    if constexpr (sizeof(Int) > sizeof(uint64_t))
        if (whole >> 64 != 0) return false;
    const uint64_t q = static_cast<uint64_t>(whole);
    const bool remainder = scaled != (whole << shift);

    // j leaves at least one digit beyond the wanted ones: the first dropped
    // digits and the remainder decide the rounding, an exact half to even.
    // One or two digits are dropped unless the value has more whole digits
    // than wanted; those two divide by a constant.
    const int length = digit_count(q);
    const int dropped = length - significant;
    if (dropped < 1) return false;
    uint64_t kept = dropped == 1 ? q / 10 : dropped == 2 ? q / 100 : q / kPowersOfTen[dropped];
    const uint64_t tail = q - kept * kPowersOfTen[dropped];
    const uint64_t half = 5 * kPowersOfTen[dropped - 1];
    const bool up = tail > half || (tail == half && (remainder || kept % 2 == 1));
    int exponent = length - 1 - j;
    if (up && ++kept == kPowersOfTen[significant]) {
        kept = kPowersOfTen[significant - 1];
        ++exponent;
    }
    out.significand = kept;
    out.count = significant;
    out.point = exponent + 1;
    return true;
}

// This covers the values a report shows (about 1E-7 to 1E19) without the
// large power tables of a general conversion, whose pages would otherwise be
// read into memory by every run. False when the value is outside that range.
bool exact_digits(double magnitude, int significant, DecimalSignificand& out) {
    // |value| = m × 2^e from the bits of the double, and 2^(exp2 − 1) ≤
    // |value| < 2^exp2.
    // Copied rather than std::bit_cast, which emscripten's libc++ lacks.
    uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= uint64_t{1} << 52;
        e = biased - 1075;
    }
    const int exp2 = std::bit_width(m) + e;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    // floor(log10 2^(exp2-1)) (exact for every double exponent): the
    // decimal exponent of the value or one less.
    const int low_exponent = ((exp2 - 1) * 78913) >> 18;
    const int j = std::max(0, significant - low_exponent);
    if (j > 38) return false;
    const int m_bits = std::bit_width(m);
    if (j <= 19 && e > -64 && m_bits + std::bit_width(kPowersOfTen[j]) + std::max(e, 0) <= 64)
        return scaled_digits<uint64_t>(m, e, j, significant, out);
    const Wide scale = static_cast<Wide>(kPowersOfTen[std::min(j, 19)]) * kPowersOfTen[j - std::min(j, 19)];
    if (m_bits + bit_width(scale) + std::max(e, 0) > 127 || e < -127) return false;
    return scaled_digits<Wide>(m, e, j, significant, out);
}

// Any other finite value through the general conversion, which gives the
// same digits. A standard library without the floating-point to_chars takes
// C's "%.*e" instead: exact as well, with the same digits and layout.
DecimalSignificand general_digits(double magnitude, int significant) {
    char buffer[kMaxSignificantDigits + 16];
    // buffer: d.ddddde[+-]xx
#if defined(__cpp_lib_to_chars)
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significant - 1);
    (void)error;  // the buffer holds every significant count allowed
#else
    const int written = std::snprintf(buffer, sizeof buffer, "%.*e", significant - 1, magnitude);
    char* end = buffer + std::clamp(written, 0, static_cast<int>(sizeof buffer) - 1);
#endif
    const char* e = std::find(buffer, end, 'e');
    DecimalSignificand d;
    d.count = 0;
    for (const char* c = buffer; c < e; ++c) {
        if (*c == '.') continue;
        d.significand = d.significand * 10 + static_cast<uint64_t>(*c - '0');
        ++d.count;
    }
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
    d.point = exponent + 1;
    return d;
}

}  // namespace

DecimalSignificand decimal_significand(double magnitude, int significant) {
    significant = std::clamp(significant, 1, kMaxSignificantDigits);
    DecimalSignificand d;
    if (magnitude == 0) return d;
    if (exact_digits(magnitude, significant, d)) return d;
    return general_digits(magnitude, significant);
}

DecimalDigits decimal_digits(double magnitude, int significant) {
    const DecimalSignificand s = decimal_significand(magnitude, significant);
    DecimalDigits d;
    write_digits(s.significand, s.count, d.digits);
    d.count = s.count;
    d.point = s.point;
    return d;
}

}  // namespace kanromo
