#pragma once
// The leading decimal digits of a number, as C's "%.*e" gives them: the
// exact binary value rounded to the wanted count of significant digits,
// ties to even.

#include <cstdint>

namespace kanromo {

inline constexpr int kMaxSignificantDigits = 17;

// 10^0 to 10^19, every power of ten a 64-bit integer holds.
inline constexpr uint64_t kPowersOfTen[20] = {1ULL,
                                              10ULL,
                                              100ULL,
                                              1000ULL,
                                              10000ULL,
                                              100000ULL,
                                              1000000ULL,
                                              10000000ULL,
                                              100000000ULL,
                                              1000000000ULL,
                                              10000000000ULL,
                                              100000000000ULL,
                                              1000000000000ULL,
                                              10000000000000ULL,
                                              100000000000000ULL,
                                              1000000000000000ULL,
                                              10000000000000000ULL,
                                              100000000000000000ULL,
                                              1000000000000000000ULL,
                                              10000000000000000000ULL};

// |value| = significand × 10^(point − count), the significand of `count`
// digits (a zero: 0 with count 1 and point 1).
struct DecimalSignificand {
    uint64_t significand = 0;
    int count = 1;
    int point = 1;
};

// |value| = 0.d1d2d3... × 10^point, with `count` digits.
struct DecimalDigits {
    char digits[kMaxSignificantDigits] = {'0'};
    int count = 1;
    int point = 1;

    char digit(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// `magnitude` finite and not negative; `significant` from 1 to 17.
DecimalSignificand decimal_significand(double magnitude, int significant);
DecimalDigits decimal_digits(double magnitude, int significant);

}  // namespace kanromo
