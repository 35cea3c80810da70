#pragma once
// Checked arithmetic of the computation: values are computed in double and
// rounded to single only when stored; a division by zero, a power that
// cannot be evaluated or a result beyond the single or double range ends the
// run through the error exit with a detail naming where it happened, instead
// of letting an infinity or NaN reach a comparison.
//
// `what` names the value ("損失水頭"); `where` names the node, link or loop,
// either as a text or as a function giving the text (called only when the
// check fails, so that the hot loops build no text).

#include <cmath>
#include <string>
#include <type_traits>

namespace kanromo {

[[noreturn]] void throw_out_of_range(const char* what, const std::string& where);
[[noreturn]] void throw_division_by_zero(const char* what, const std::string& where);
[[noreturn]] void throw_invalid_power(const char* what, const std::string& where);

template <class Where>
std::string where_text(const Where& where) {
    if constexpr (std::is_invocable_v<const Where&>)
        return where();
    else
        return std::string(where);
}

// The double value rounded to single precision for storing.
template <class Where>
float store_single(double value, const char* what, const Where& where) {
    // Beyond the largest single (plus half a unit in the last place) the
    // rounding would give an infinity.
    if (!(std::fabs(value) < 3.4028235677973366e38)) throw_out_of_range(what, where_text(where));
    return static_cast<float>(value);
}

template <class Where>
double checked_double(double value, const char* what, const Where& where) {
    if (!std::isfinite(value)) throw_out_of_range(what, where_text(where));
    return value;
}

template <class Where>
double checked_divide(double a, double b, const char* what, const Where& where) {
    if (b == 0) throw_division_by_zero(what, where_text(where));
    return checked_double(a / b, what, where);
}

// base^exponent where the power is defined: no 0 to a negative power, no
// negative base to a fractional power.
template <class Where>
double checked_power(double base, double exponent, const char* what, const Where& where) {
    if ((base == 0 && exponent < 0) || (base < 0 && std::floor(exponent) != exponent))
        throw_invalid_power(what, where_text(where));
    return checked_double(std::pow(base, exponent), what, where);
}

// Int(x × 1000 + 0.5) / 1000: cumulative losses and device heads.
inline double round3(double x) { return std::floor(x * 1000 + 0.5) / 1000; }

}  // namespace kanromo
