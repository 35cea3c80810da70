#pragma once
// The leading decimal digits of a number, as C's "%.*e" gives them: the
// exact binary value rounded to the wanted count of significant digits,
// ties to even.

namespace kanromo {

inline constexpr int kMaxSignificantDigits = 17;

// |value| = 0.d1d2d3... × 10^point, with `count` digits.
struct DecimalDigits {
    char digits[kMaxSignificantDigits] = {'0'};
    int count = 1;
    int point = 1;

    char digit(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// `magnitude` finite and not negative; `significant` from 1 to 17.
DecimalDigits decimal_digits(double magnitude, int significant);

}  // namespace kanromo
