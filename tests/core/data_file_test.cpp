/*
 * Checks DataFile's field rules by reading text, numbers and number-or-text values from in-memory
 * file text. read_fields turns every value read into a string, so a whole record can be compared
 * at once. The table-driven test covers separators, blanks, quotes, empty fields and number
 * syntax. The other tests check that running out of data or out of range throws RunError, and that
 * line_number follows every kind of line end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/data_file.h"
#include "core/model/run_error.h"

namespace kanromo {
namespace {

// Reads fields of the given kinds: 't' text, 'f' single, 'i' 32-bit integer,
// 'v' number-or-text; each value is written as text ("num:" prefix for
// numbers).
std::vector<std::string> read_fields(const std::string& text, const std::string& kinds) {
    // A new reader per call, so no position or line count carries over between cases.
    DataFile d;
    d.open(text);
    std::vector<std::string> out;
    for (char k : kinds) {
        // A letter outside the four kinds reads nothing and adds no entry.
        switch (k) {
            case 't':
                out.push_back(d.read_text());
                break;
            case 'f':
                // std::to_string prints a float with six decimals, which is why expected single
                // values read like "num:150.000000".
                out.push_back("num:" + std::to_string(d.read_single()));
                break;
            case 'i':
                out.push_back("num:" + std::to_string(d.read_int32()));
                break;
            case 'v': {
                NumberOrText v = d.read_number_or_text();
                // Only numbers get the "num:" prefix, so text A and the number 12 come out as "A"
                // and "num:12.000000".
                out.push_back(v.is_number ? "num:" + std::to_string(v.number) : v.text);
                break;
            }
        }
    }
    return out;
}

struct FieldCase {
    const char* name;
    std::string text;
    std::string kinds;
    std::vector<std::string> expected;
};

TEST(DataFile, FieldRules) {
    const std::vector<FieldCase> cases = {
        {"commas and line ends separate", "1,2\r\n3\r\n", "iii", {"num:1", "num:2", "num:3"}},
        {"blanks separate numbers", "1 2  3\r\n", "iii", {"num:1", "num:2", "num:3"}},
        {"blanks before a comma belong to it", "12 , 34\r\n", "ii", {"num:12", "num:34"}},
        {"blanks before a line end belong to it", "12  \r\n34\r\n", "ii", {"num:12", "num:34"}},
        {"empty line reads as 0", "1\r\n\r\n2\r\n", "iii", {"num:1", "num:0", "num:2"}},
        {"trailing comma gives one empty field", "1,2,\r\n3\r\n", "iiii", {"num:1", "num:2", "num:0", "num:3"}},
        {"text loses trailing blanks", "A  ,B\r\n", "tt", {"A", "B"}},
        {"text keeps inner blanks", "  東 原 ,x\r\n", "tt", {"東 原", "x"}},
        {"marker with a blank", "* \r\n", "t", {"*"}},
        {"quoted text spans lines and commas", "\"a,b\r\nc\" ignored,next\r\n", "tt", {"a,b\r\nc", "next"}},
        {"quote only at the start of a field", "a\"b,c\r\n", "tt", {"a\"b", "c"}},
        {"unclosed quote runs to the end", "\"abc\r\ndef", "t", {"abc\r\ndef"}},
        {"non-number is 0", "12abc,１２\r\n", "ff", {"num:0.000000", "num:0.000000"}},
        {"exponent letters", "1.5E2,2D1,-.5e+1\r\n", "fff", {"num:150.000000", "num:20.000000", "num:-5.000000"}},
        {"point alone is not a number", ".,5.\r\n", "ff", {"num:0.000000", "num:5.000000"}},
        {"integer rounds half to even", "2.5,3.5,-2.5\r\n", "iii", {"num:2", "num:4", "num:-2"}},
        {"lone LF and CR end lines", "1\n2\r3\r\n", "iii", {"num:1", "num:2", "num:3"}},
        {"last line without line end", "1,2", "ii", {"num:1", "num:2"}},
        {"number or text", "12,A,1e3, B \r\n", "vvvv", {"num:12.000000", "A", "num:1000.000000", "B"}},
        {"number ends at blank, next field follows", "12 abc\r\n", "it", {"num:12", "abc"}},
        {"tab is a blank", "\t7\t,\tX\r\n", "it", {"num:7", "X"}},
    };
    for (const FieldCase& c : cases) {
        // The whole vector is compared, so a missing or extra field fails as well as a wrong
        // value; the case name labels the failure.
        EXPECT_EQ(read_fields(c.text, c.kinds), c.expected) << c.name;
    }
}

TEST(DataFile, EndOfFileWhereAFieldShouldStartIsAnError) {
    EXPECT_THROW(read_fields("1\r\n", "ii"), RunError);
    EXPECT_THROW(read_fields("1,2", "iii"), RunError);
    // Blanks after the last line end do not make a field: the second read still finds the end of
    // the file.
    EXPECT_THROW(read_fields("1\r\n   ", "ii"), RunError);
    EXPECT_THROW(read_fields("", "t"), RunError);
    EXPECT_NO_THROW(read_fields("1\r\n\r\n", "ii"));  // an empty line is a field
}

TEST(DataFile, OutOfRangeNumbersAreErrors) {
    EXPECT_THROW(read_fields("3000000000\r\n", "i"), RunError);
    EXPECT_THROW(read_fields("1e39\r\n", "f"), RunError);
    // The largest 32-bit value is still accepted, so 3000000000 fails only for being above it.
    EXPECT_EQ(read_fields("2147483647\r\n", "i"), std::vector<std::string>{"num:2147483647"});
    DataFile d;
    d.open("40000\r\n");
    // 40000 fits in 32 bits but exceeds the 16-bit maximum of 32767.
    EXPECT_THROW(d.read_int16(), RunError);
}

TEST(DataFile, CountsLines) {
    DataFile d;
    d.open("a\r\n\"b\r\nc\"\nd\re\r\n");
    d.read_text();
    // line_number already counts the line end read with the field: after "a\r\n" it is 2. The
    // quoted field then takes its inner CRLF and the LF after it (4), "d" ends at a lone CR (5)
    // and "e" at CRLF (6).
    EXPECT_EQ(d.line_number(), 2);
    d.read_text();
    EXPECT_EQ(d.line_number(), 4);
    d.read_text();
    EXPECT_EQ(d.line_number(), 5);
    d.read_text();
    EXPECT_EQ(d.line_number(), 6);
}

}  // namespace
}  // namespace kanromo
