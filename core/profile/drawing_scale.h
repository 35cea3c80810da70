#pragma once
// The scales and tick steps of the drawings: drawing scales from the usual
// series (1:1,000, 1:2,000, 1:2,500, 1:5,000 …) and axis steps of 1, 2 or 5
// times a power of ten.

#include <string>

namespace kanromo::profile {

// The smallest scale denominator of the series 1, 2, 2.5, 5 × 10^n that is
// at least `needed` (at least 1).
double standard_scale(double needed);

// The smallest step of the series 1, 2, 5 × 10^n that is at least
// `smallest` (which must be above 0).
double tick_step(double smallest);

// A number with the given decimals and thousands commas ("10,000",
// "118.500"); independent of the locale.
std::string number_text(double value, int decimals, bool thousands = false);

// The decimals that show every multiple of `step` exactly (0 to 3).
int step_decimals(double step);

}  // namespace kanromo::profile
