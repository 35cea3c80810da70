#pragma once
// Fixed-width fields of every log and report line: a number by a mask,
// right-justified to exactly the mask's width (`fmt_right`), a text padded on
// the right (`pad_right`) and a trimmed text right-aligned by a double-width
// count (`pad_left`).
//
// Numbers are first written in decimal with 7 significant digits when they
// are single precision and 15 when double, and that decimal text is rounded
// half away from zero to the mask's decimals. Callers pass a `float` for a
// displayed expression of single-precision values and whole constants and a
// `double` when a double value takes part.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/number_mask.h"
#include "core/text/number_or_text.h"

namespace kanromo {

std::string fmt_right(std::string_view mask, float value);
std::string fmt_right(std::string_view mask, double value);
std::string fmt_right(std::string_view mask, int32_t value);
std::string fmt_right(std::string_view mask, const NumberOrText& value);

// fmt_right written at the end of `out`, without a text of its own: the
// reports build their lines this way, each column by a mask read once.
void append_right(std::string& out, const NumberMask& mask, float value);
void append_right(std::string& out, const NumberMask& mask, double value);
void append_right(std::string& out, std::string_view mask, float value);
void append_right(std::string& out, std::string_view mask, double value);

// The number formatted by the mask rules, before the right-justification;
// 1 to 17 significant digits.
std::string format_number_mask(std::string_view mask, double value, int significant_digits);
void append_number_mask(std::string& out, std::string_view mask, double value, int significant_digits);

// The text followed by spaces up to `width` characters; never cut.
std::string pad_right(long long width, std::string_view text);
void append_pad_right(std::string& out, long long width, std::string_view text);

// The text without leading and trailing spaces, preceded by
// (width − 2 × characters) spaces.
std::string pad_left(long long width, std::string_view text);

// The general form of a number: C's %.7G for single, %.15G for double; a zero
// has no sign.
std::string plain_number_text(float value);
std::string plain_number_text(double value);

}  // namespace kanromo
