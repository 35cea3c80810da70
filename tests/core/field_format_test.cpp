#include <gtest/gtest.h>

#include "core/text/field_format.h"

namespace kanromo {
namespace {

struct MaskCase {
    const char* mask;
    double value;
    bool single;
    const char* expected;
};

TEST(FmtRight, FormatsByMaskAndRightJustifies) {
    const MaskCase cases[] = {
        {"###0", 123, true, " 123"},
        {"###0", 1234, true, "1234"},
        {"###0", 12345, true, "2345"},  // cut from the left
        {"#0", 0, true, " 0"},
        {"#0", 123, true, "23"},
        {"#0.##0", 1.5, true, " 1.500"},
        {"###0", -5, true, "  -5"},
        {"###0", 7, true, "   7"},
        {"##0,##0", 1234, true, "  1,234"},
        {"##0,##0", 250, true, "  0,250"},  // the inner 0 forces a digit
        {"##0,##0", 1234567, true, "234,567"},
        {"##,##0", 12345.6, true, "12,346"},
        {"##,##0", 150, true, "   150"},
        {"####,##0", 1250, true, "   1,250"},
        {"#0.##0", -0.0004, true, "-0.000"},  // the sign follows the value
        {"#0.##0", -0.0, true, " 0.000"},     // zero has no sign
        {"###0", -0.0, false, "   0"},
        {"####0.#0", 0.85, true, "    0.85"},
        {"###0.0", 5, true, "   5.0"},
        {"#####0", 0.5, true, "     1"},  // half away from zero
        {"#####0", -0.5, true, "    -1"},
        {"#####0", 2.5, true, "     3"},
        {"####0.##0", 0.0025, false, "    0.003"},
        // Single precision is first written with 7 significant digits:
        // 1.0005f is 1.00049996..., which reads 1.000500, then rounds up.
        {"#0.##0", 1.0005f, true, " 1.001"},
        {"#0.##0", 1.0005f, false, " 1.000"},  // 15 digits: 1.00049996376038
        {"####0.##0", 2.8935, false, "    2.894"},
        {"######0.#0", 2.89, false, "      2.89"},
        {"###0", 99.5, true, " 100"},
        {"#########0", 400, true, "       400"},
        {"##0.##0", 1234.5678, false, "234.568"},  // wider than the mask: cut
        {"#0.##0", 0.001, true, " 0.001"},
        {"###0.##0", 1e-9, false, "   0.000"},
        {"###0", 1e20, false, "0000"},
    };
    for (const MaskCase& c : cases) {
        std::string got = c.single ? fmt_right(c.mask, static_cast<float>(c.value)) : fmt_right(c.mask, c.value);
        EXPECT_EQ(got, c.expected) << "mask " << c.mask << " value " << c.value
                                   << (c.single ? " (single)" : " (double)");
    }
}

// Where the rounded number, kept as one integer, meets its limits: ties and
// carries at the seven or fifteen digits and at the mask's decimals, signs
// of zero, cut digits beyond the significant ones, a carry into a new comma
// group, and numbers too large for 64 bits (written digit by digit).
TEST(FmtRight, HardCasesOfRoundingAndSize) {
    constexpr const char* kWide = "###,###,###,###,##0.#####0";
    const MaskCase cases[] = {
        {"##0.##0", 9.9995f, true, " 10.000"},  // 9.999500 rounds up
        {"##0.##0", 9.9995, false, " 10.000"},  // 9.99949999999999|94 reads 9.99950000000000
        {"##0.##0", 9.9994995, false, "  9.999"},
        {"##0.##0", -0.0, true, "  0.000"},
        {"##0.##0", -0.0004, true, " -0.000"},
        {"#0.##0", 0.0005f, true, " 0.001"},  // the first cut digit is the first digit
        {"#0.##0", 0.00049999f, true, " 0.000"},
        {"#0.##0", 0.00005f, true, " 0.000"},  // every digit cut
        {"##,##0", 999.5f, true, " 1,000"},    // a carry into a new group
        {"##,##0", 99999.5f, true, "00,000"},  // 100,000 cut to six
        {"####,##0", 999999.5f, true, ",000,000"},
        {kWide, 1234567.5f, true, "          1,234,568.000000"},  // seven digits: a tie to even
        {kWide, 1234568.5f, true, "          1,234,568.000000"},
        {kWide, 2.5f, true, "                  2.500000"},
        {kWide, 5e-7f, true, "                  0.000001"},              // 4.99999987e-7 reads 5.000000e-7
        {kWide, 5e-7, false, "                  0.000001"},              // and 5.00000000000000e-7
        {kWide, 1234567890123.25, false, "  1,234,567,890,123.250000"},  // 19 digits kept
        {kWide, 12345678901234.5, false, " 12,345,678,901,234.500000"},  // 20 digits kept
        {kWide, -12345678901234.5, false, "-12,345,678,901,234.500000"},
        {"####################0", 9.5e18, false, "  9500000000000000000"},
        {"####################0", 1.25e19, false, " 12500000000000000000"},
        {"#,###,##0.00", 999999.995, false, "1,000,000.00"},
        {"#,###,##0.00", 0.005f, true, "        0.01"},
        {"0000", 7, true, "0007"},
        {"#########0", 3.4028235e38f, true, "0000000000"},
        {"#########0", -1e19, false, "0000000000"},
    };
    for (const MaskCase& c : cases) {
        const NumberMask mask(c.mask);
        std::string got;
        if (c.single)
            append_right(got, mask, static_cast<float>(c.value));
        else
            append_right(got, mask, c.value);
        EXPECT_EQ(got, c.expected) << "mask " << c.mask << " value " << c.value
                                   << (c.single ? " (single)" : " (double)");
        EXPECT_EQ(got, c.single ? fmt_right(c.mask, static_cast<float>(c.value)) : fmt_right(c.mask, c.value));
    }
}

TEST(NumberMask, ReadsTheShapeOfTheMask) {
    struct ShapeCase {
        const char* mask;
        int width, int_places, int_min_digits;
        bool grouping, has_point;
        int frac_places, frac_min_digits;
    };
    const ShapeCase cases[] = {
        {"####0.##0", 9, 5, 1, false, true, 3, 3}, {"##,##0", 6, 5, 1, true, false, 0, 0},
        {"##0,##0", 7, 6, 4, true, false, 0, 0},   {"#0.##0##", 8, 2, 1, false, true, 5, 3},
        {"0000", 4, 4, 4, false, false, 0, 0},     {"#.#", 3, 1, 0, false, true, 1, 0},
    };
    for (const ShapeCase& c : cases) {
        const NumberMask m(c.mask);
        EXPECT_EQ(m.width, c.width) << c.mask;
        EXPECT_EQ(m.int_places, c.int_places) << c.mask;
        EXPECT_EQ(m.int_min_digits, c.int_min_digits) << c.mask;
        EXPECT_EQ(m.grouping, c.grouping) << c.mask;
        EXPECT_EQ(m.has_point, c.has_point) << c.mask;
        EXPECT_EQ(m.frac_places, c.frac_places) << c.mask;
        EXPECT_EQ(m.frac_min_digits, c.frac_min_digits) << c.mask;
    }
}

TEST(FmtRight, IntegersAndNumberOrText) {
    EXPECT_EQ(fmt_right("#0", 3), " 3");
    EXPECT_EQ(fmt_right("#####0", -12), "   -12");
    NumberOrText text;
    text.is_number = false;
    text.text = "A";
    EXPECT_EQ(fmt_right("###0", text), "   A");
    text.text = "ABCDEF";
    EXPECT_EQ(fmt_right("###0", text), "CDEF");
    text.text = "配管方式";
    EXPECT_EQ(fmt_right("###0", text), "配管方式");
    text.text = "本管配管方式";
    EXPECT_EQ(fmt_right("###0", text), "配管方式");  // the last four characters
    NumberOrText number;
    number.number = 12.5;
    EXPECT_EQ(fmt_right("###0", number), "  13");
}

TEST(PadRight, PadsByCharactersAndNeverCuts) {
    EXPECT_EQ(pad_right(7, "abc"), "abc    ");
    EXPECT_EQ(pad_right(3, "abcde"), "abcde");
    EXPECT_EQ(pad_right(5, "節点"), "節点   ");  // a full-width character counts one
    EXPECT_EQ(pad_right(0, ""), "");
    EXPECT_EQ(pad_right(-3, "a"), "a");
}

TEST(PadLeft, TrimsAndCountsTwoColumnsPerCharacter) {
    EXPECT_EQ(pad_left(10, "  ab  "), "      ab");
    EXPECT_EQ(pad_left(10, "節点"), "      節点");
    EXPECT_EQ(pad_left(4, "abcde"), "abcde");
    EXPECT_EQ(pad_left(4, "ab"), "ab");
    EXPECT_EQ(pad_left(6, "   "), "      ");
}

TEST(PlainNumberText, GeneralFormOfSevenOrFifteenDigits) {
    EXPECT_EQ(plain_number_text(0.00009f), "9E-05");
    EXPECT_EQ(plain_number_text(3.0f), "3");
    EXPECT_EQ(plain_number_text(-0.0f), "0");
    EXPECT_EQ(plain_number_text(1.2345678f), "1.234568");
    EXPECT_EQ(plain_number_text(0.1f), "0.1");
    EXPECT_EQ(plain_number_text(-30.0f), "-30");
    EXPECT_EQ(plain_number_text(0.1), "0.1");
    EXPECT_EQ(plain_number_text(static_cast<double>(0.1f)), "0.100000001490116");
}

}  // namespace
}  // namespace kanromo
