#include "core/profile/drawing_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kanromo::profile {

namespace {

// The smallest member of {factors} × 10^n that is at least `value`.
template <size_t N>
double series_at_least(double value, const double (&factors)[N]) {
    double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (int up = 0; up < 2; ++up, decade *= 10) {
        for (double f : factors) {
            // A small tolerance, so that an exact member is taken itself.
            if (f * decade >= value * (1 - 1e-9)) return f * decade;
        }
    }
    return 10 * decade;
}

}  // namespace

double standard_scale(double needed) {
    static const double kFactors[] = {1, 2, 2.5, 5};
    return series_at_least(needed < 1 ? 1 : needed, kFactors);
}

double tick_step(double smallest) {
    static const double kFactors[] = {1, 2, 5};
    return series_at_least(smallest, kFactors);
}

std::string number_text(double value, int decimals, bool thousands) {
    char buffer[64];
    // A rounded value of zero has no sign.
    double scaled = std::round(value * std::pow(10.0, decimals));
    if (scaled == 0) value = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "?";
    std::string text(buffer, end);
#else
    // A standard library without the floating-point to_chars: C's "%.*f"
    // rounds the exact binary value as well.
    const int written = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (written < 0 || written >= static_cast<int>(sizeof buffer)) return "?";
    std::string text(buffer, static_cast<size_t>(written));
#endif
    if (!thousands) return text;
    // Built up rather than inserted into: GCC 12 warns with a false
    // -Wrestrict about std::string::insert here.
    size_t digits_end = std::min(text.find('.'), text.size());
    size_t digits_begin = text[0] == '-' ? 1 : 0;
    std::string out = text.substr(0, digits_begin);
    for (size_t i = digits_begin; i < digits_end; ++i) {
        out += text[i];
        size_t left = digits_end - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out + text.substr(digits_end);
}

int step_decimals(double step) {
    int decimals = 0;
    while (decimals < 3 &&
           std::abs(step * std::pow(10.0, decimals) - std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    return decimals;
}

}  // namespace kanromo::profile
