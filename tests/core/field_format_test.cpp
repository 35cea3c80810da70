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
