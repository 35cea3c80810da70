// The mask formatter takes the significant digits of a number from its own
// exact integer conversion, or from std::to_chars for values outside that
// conversion's range, instead of C's "%.*e": all must give the same digits
// for every value, exact ties (rounded to even) included.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "core/text/decimal_digits.h"
#include "core/text/field_format.h"

namespace kanromo {
namespace {

std::string printf_digits(double value, int precision) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    return buffer;
}

std::string to_chars_digits(double value, int precision) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    return std::string(buffer, result.ptr);
}

// The digits in the form "%.*e" writes them.
std::string program_digits(double value, int precision) {
    const DecimalDigits d = decimal_digits(value, precision + 1);
    EXPECT_EQ(d.count, value == 0 ? 1 : precision + 1);
    // Zero comes as the single digit 0: the others read as zeros.
    std::string text(1, d.digit(0));
    if (precision > 0) text += '.';
    for (int i = 1; i <= precision; ++i) text += d.digit(i);
    const int exponent = value == 0 ? 0 : d.point - 1;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    return text + buffer;
}

void expect_same_digits(double value) {
    for (int precision : {0, 1, 3, 6, 14, 15, 16}) {
        const std::string expected = printf_digits(value, precision);
        ASSERT_EQ(program_digits(value, precision), expected)
            << "value " << printf_digits(value, 20) << " precision " << precision;
        ASSERT_EQ(to_chars_digits(value, precision), expected)
            << "value " << printf_digits(value, 20) << " precision " << precision;
    }
}

TEST(NumberDigits, PrintfDigitsForRandomSinglesAndDoubles) {
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 100000; ++i) {
        uint32_t single_bits = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &single_bits, sizeof f);
        if (std::isfinite(f)) expect_same_digits(std::fabs(static_cast<double>(f)));
        uint64_t double_bits = random();
        double d;
        std::memcpy(&d, &double_bits, sizeof d);
        if (std::isfinite(d)) expect_same_digits(std::fabs(d));
        // Random bits are mostly far beyond the values of a report; these
        // are in their range (about 1E-18 to 1E19), where the exact integer
        // conversion works.
        const int exponent = static_cast<int>(random() % 125) - 60;
        expect_same_digits(std::ldexp(static_cast<double>(random() >> 11), exponent - 53));
        expect_same_digits(std::ldexp(static_cast<double>(random() >> 40), exponent - 24));
    }
}

TEST(NumberDigits, PrintfDigitsForTiesAndTheValuesOfReports) {
    // Dyadic values are exact ties at some precision: 0.125, 2.5, 1234.5 ...
    for (int j = 0; j <= 30; ++j)
        for (int m = 1; m <= 4001; m += 2) expect_same_digits(std::ldexp(static_cast<double>(m), -j));
    // Values as the reports show them: flows, heads and lengths of single
    // precision with few decimals, and their double sums.
    for (int i = 0; i <= 50000; ++i) {
        expect_same_digits(static_cast<double>(static_cast<float>(i / 1000.0)));
        expect_same_digits(i / 1000.0);
        expect_same_digits(static_cast<double>(static_cast<float>(i * 0.05)));
    }
    for (double v : {0.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e15, 1e16, 1e22, 9.9999995e-8,
                     0.99999995, 999999.95})
        expect_same_digits(v);
}

TEST(NumberDigits, MaskFormattingOfTiesFollowsTheDigits) {
    // 0.125 has the exact digits 1.25e-01 (precision 2: "1.2e-01", tie to
    // even), but seven digits "1.250000e-01" round half away at two decimals.
    EXPECT_EQ(format_number_mask("0.#0", 0.125, 7), "0.13");
    EXPECT_EQ(format_number_mask("0.#0", 0.125, 2), "0.12");
    EXPECT_EQ(format_number_mask("0.#0", 0.135, 2), "0.14");
    EXPECT_EQ(format_number_mask("##0", 2.5, 1), "2");
    EXPECT_EQ(format_number_mask("##0", 3.5, 1), "4");
}

}  // namespace
}  // namespace kanromo
