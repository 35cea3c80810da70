#pragma once
// Displayed expressions of single-precision values and whole constants:
// computed in double and rounded to single, as the field of such a value is
// formatted with single-precision digits.

namespace kanromo {

inline float single_difference(float a, float b) {
    return static_cast<float>(static_cast<double>(a) - static_cast<double>(b));
}

// m to mm, m3/s to L/s, m/m to per mille.
inline float single_thousandfold(float value) { return static_cast<float>(static_cast<double>(value) * 1000); }

}  // namespace kanromo
