#pragma once
// A number mask ("##,##0", "####0.##0", ...) read once into its shape, and
// numbers written by it: the number's 7 (single) or 15 (double) significant
// digits rounded half away from zero to the mask's decimals, the integer
// digits filled with zeros up to the mask's zeros, a comma before every
// third integer place when the mask has one, the fraction's trailing zeros
// dropped down to the mask's zeros. The reports keep a mask for each of
// their columns, so that no field reads the mask's text again.

#include <string>
#include <string_view>

namespace kanromo {

class NumberMask {
public:
    explicit NumberMask(std::string_view mask);

    int width = 0;           // characters of the mask
    int int_places = 0;      // # and 0 before the point
    int int_min_digits = 0;  // places from the first 0 to the point
    bool grouping = false;   // a comma among the integer places
    bool has_point = false;
    int frac_places = 0;
    int frac_min_digits = 0;  // places up to the last 0 after the point
};

// The number by the mask, before the right-justification; `significant`
// from 1 to 17.
void append_number_mask(std::string& out, const NumberMask& mask, double value, int significant);

// The same right-justified to the mask's width: its last `width`
// characters, or spaces before it.
void append_number_right(std::string& out, const NumberMask& mask, double value, int significant);

}  // namespace kanromo
