// The conversion tables built into the program against glibc's iconv
// converter "CP932" itself, over every character and every byte pair.

#include <gtest/gtest.h>
#include <iconv.h>

#include "core/text/text_encoding.h"

namespace kanromo {
namespace {

// iconv's conversion of the whole input, or "<error>".
std::string iconv_convert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    std::string input = in;
    std::string out(in.size() * 4 + 8, '\0');
    char* ip = input.data();
    char* op = out.data();
    size_t il = input.size(), ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return "<error>";
    out.resize(out.size() - ol);
    return out;
}

TEST(Cp932Tables, EveryCharacterEncodesAsIconvDoes) {
    for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string utf8;
        append_utf8(utf8, cp);
        std::string expected = iconv_convert("CP932", "UTF-8", utf8);
        if (expected == "<error>") expected = "?";
        ASSERT_EQ(encode_cp932(utf8), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(cell_width(utf8), static_cast<int>(expected.size())) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(Cp932Tables, EveryByteAndPairDecodesAsIconvDoes) {
    // A lone byte, then every pair after a byte that is no character alone;
    // each after the byte 0xFF, which is no character of CP932 and makes the
    // file no UTF-8.
    for (int lead = 0x80; lead < 0x100; ++lead) {
        std::string one(1, static_cast<char>(lead));
        std::string expected_one = iconv_convert("UTF-8", "CP932", one);
        if (expected_one != "<error>") {
            ASSERT_EQ(decode_data_file("\xFF" + one), "\xEF\xBF\xBD" + expected_one) << std::hex << lead;
            continue;
        }
        for (int trail = 0x40; trail < 0x100; ++trail) {
            std::string two = one + static_cast<char>(trail);
            std::string expected = iconv_convert("UTF-8", "CP932", two);
            if (expected == "<error>") continue;
            ASSERT_EQ(decode_data_file("\xFF" + two), "\xEF\xBF\xBD" + expected)
                << std::hex << lead << " " << trail;
        }
    }
}

}  // namespace
}  // namespace kanromo
