// Number fields by mask over a large sweep of values, held against a plain
// formatter written here from C's "%.*e": 7 (single precision) or 15
// (double) significant digits, then half away from zero to the mask's
// decimals, integer digits filled up to the mask's zeros, commas every third
// place, trailing fraction zeros dropped down to the mask's zeros, and the
// text cut or padded on the left to the mask's width.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/text/field_format.h"

namespace kanromo {
namespace {

std::string plain_mask_format(const std::string& mask, double value, int significant) {
    // The mask's places.
    int int_places = 0, first_zero = -1, frac_places = 0, frac_zeros = 0;
    bool grouping = false, point = false;
    for (char c : mask) {
        if (!point && (c == '#' || c == '0')) {
            if (c == '0' && first_zero < 0) first_zero = int_places;
            ++int_places;
        } else if (!point && c == ',') {
            grouping = true;
        } else if (!point && c == '.') {
            point = true;
        } else if (point && (c == '#' || c == '0')) {
            ++frac_places;
            if (c == '0') frac_zeros = frac_places;
        }
    }
    const int int_zeros = first_zero < 0 ? 0 : int_places - first_zero;

    // d.ddd...e±x, as an exact decimal digit string with the point placed.
    std::vector<char> buffer(400);
    std::snprintf(buffer.data(), buffer.size(), "%.*e", significant - 1, std::fabs(value));
    std::string text(buffer.data());
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    // Whole digits and fraction digits, zero-filled, one spare place in front.
    std::string whole, fraction;
    const int point_at = exponent + 1;  // digits before the point
    for (int i = 0; i < std::max(point_at, 0); ++i) whole += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    for (int i = point_at; i < point_at + frac_places + 1; ++i)
        fraction += i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0';
    std::string all = std::string("0").append(whole).append(fraction, 0, static_cast<size_t>(frac_places));
    if (fraction[static_cast<size_t>(frac_places)] >= '5') {
        size_t i = all.size() - 1;
        while (all[i] == '9') all[i--] = '0';
        ++all[i];
    }
    std::string int_part = all.substr(0, all.size() - static_cast<size_t>(frac_places));
    std::string frac_part = all.substr(all.size() - static_cast<size_t>(frac_places));
    while (!int_part.empty() && int_part[0] == '0') int_part.erase(0, 1);
    if (static_cast<int>(int_part.size()) < int_zeros)
        int_part = std::string(static_cast<size_t>(int_zeros) - int_part.size(), '0').append(int_part);
    while (static_cast<int>(frac_part.size()) > frac_zeros && frac_part.back() == '0') frac_part.pop_back();
    std::string out = value < 0 ? "-" : "";
    for (size_t i = 0; i < int_part.size(); ++i) {
        if (grouping && i > 0 && (int_part.size() - i) % 3 == 0) out += ',';
        out += int_part[i];
    }
    if (point) out.append(".").append(frac_part);
    const size_t width = mask.size();
    if (out.size() > width) return out.substr(out.size() - width);
    return std::string(width - out.size(), ' ').append(out);
}

const char* const kMasks[] = {"#0",         "###0",      "#0.##0",   "##0,##0",    "##,##0",       "####,##0",
                              "####0.#0",   "###0.0",    "#####0",   "####0.##0",  "######0.#0",   "#########0",
                              "##0.##0",    "###0.##0",  "0.#0",     "##0.0000",   "#,###,##0.00", "0000",
                              "#0.######0", "##0.###0#", "#,##0.#",  "###,###,###,###,##0.#####0"};

void expect_plain(const char* mask, double value, bool single) {
    const std::string got = single ? fmt_right(mask, static_cast<float>(value)) : fmt_right(mask, value);
    const std::string want = plain_mask_format(mask, single ? static_cast<double>(static_cast<float>(value)) : value,
                                               single ? 7 : 15);
    ASSERT_EQ(got, want) << "mask " << mask << " value " << value << (single ? " (single)" : " (double)");
}

// The masks of the reports' columns, each read once as the reports keep
// them, and a single-precision value written by it into a line.
const char* const kReportMasks[] = {"##,##0",    "#####0",  "####,##0", "####0.##0", "#####0.##0",
                                    "####0",     "##0.##0", "###0.##0", "###0.#0",   "###0"};

void expect_plain_in_line(const NumberMask& mask, const char* text, float value) {
    std::string line = "ab";
    append_right(line, mask, value);
    ASSERT_EQ(line, "ab" + plain_mask_format(text, value, 7)) << "mask " << text << " value " << value;
}

TEST(MaskFormatSweep, SameTextAsPlainFormattingForRandomValues) {
    std::mt19937_64 random(1213);
    for (int i = 0; i < 20000; ++i) {
        // Values of every size a report can meet, and some far outside.
        const int exponent = static_cast<int>(random() % 80) - 30;
        const double mantissa = static_cast<double>(random() >> 11) / 9007199254740992.0;
        double value = std::ldexp(mantissa, exponent);
        if (random() % 2) value = -value;
        for (const char* mask : kMasks) {
            expect_plain(mask, value, true);
            expect_plain(mask, value, false);
        }
    }
}

TEST(MaskFormatSweep, SameTextAsPlainFormattingForTiesAndReportValues) {
    for (const char* mask : kMasks) {
        // Few decimals: ties at the mask's decimals and carries into a new
        // digit (9.995, 99.5, 999999.5 ...).
        for (int i = -20000; i <= 20000; i += 7) {
            expect_plain(mask, i / 1000.0, true);
            expect_plain(mask, i / 1000.0, false);
            expect_plain(mask, i * 0.0005, false);
        }
        for (double v : {0.0, -0.0, 0.5, 9.5, 99.5, 999.5, 9999.5, 99999.5, 999999.5, 9.995, 99.9995, 0.125, 1e-9,
                         1e15, 1e20, -1e20, 1e35, 1.7976931348623157e308, 5e-324, 123456789.125})
            for (bool single : {true, false})
                if (!single || std::isfinite(static_cast<float>(v))) expect_plain(mask, v, single);
    }
}

TEST(MaskFormatSweep, SingleValuesOfAReportsRangeByTheMasksOfItsColumns) {
    std::vector<NumberMask> masks;
    for (const char* text : kReportMasks) masks.emplace_back(text);
    auto each_mask = [&](float value) {
        for (size_t i = 0; i < masks.size(); ++i) {
            expect_plain_in_line(masks[i], kReportMasks[i], value);
            expect_plain_in_line(masks[i], kReportMasks[i], -value);
        }
    };
    // Random singles from 2^-20 to 2^30: every digit count and point place
    // of a report's fields and beyond.
    std::mt19937_64 random(1214);
    for (int i = 0; i < 60000; ++i) {
        const int exponent = static_cast<int>(random() % 50) - 20;
        each_mask(std::ldexp(static_cast<float>(random() >> 40) / 16777216.0f, exponent));
    }
    // Halves at 0, 2 and 3 decimals and their neighbours on either side:
    // the rounding of the seven digits and of the mask's decimals at their
    // edges, carries into a new digit and a new comma group included.
    for (float scale : {1.0f, 100.0f, 1000.0f}) {
        for (int k = 0; k < 120000; k += (k < 2000 ? 1 : 37)) {
            const float half = (static_cast<float>(k) + 0.5f) / scale;
            for (float value : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1e30f)}) each_mask(value);
        }
    }
}

}  // namespace
}  // namespace kanromo
