// The conversion tables built into the program against glibc's iconv
// converter "CP932" itself, over every character and every byte pair, with
// the single bytes that Windows' conversion of code page 932 adds to it.

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <utility>

#include "core/text/text_encoding.h"

namespace kanromo {
namespace {

// The single bytes that glibc's converter rejects and Windows converts, both
// ways, as written here on their own: (byte, UTF-8 of its character).
const std::pair<std::string, std::string> kWindowsSingleBytes[] = {
    {"\x80", "\u0080"}, {"\xA0", "\uF8F0"}, {"\xFD", "\uF8F1"}, {"\xFE", "\uF8F2"}, {"\xFF", "\uF8F3"}};

// The Windows single byte of a character or the character of a byte, or "".
std::string windows_byte_of(const std::string& utf8) {
    for (const auto& [byte, character] : kWindowsSingleBytes)
        if (character == utf8) return byte;
    return "";
}
std::string windows_character_of(const std::string& byte) {
    for (const auto& [b, character] : kWindowsSingleBytes)
        if (b == byte) return character;
    return "";
}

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
        std::string expected = windows_byte_of(utf8);
        if (expected.empty()) expected = iconv_convert("CP932", "UTF-8", utf8);
        if (expected == "<error>") expected = "?";
        ASSERT_EQ(encode_cp932(utf8), expected) << "U+" << std::hex << static_cast<unsigned>(cp);
        ASSERT_EQ(cell_width(utf8), static_cast<int>(expected.size())) << "U+" << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(Cp932Tables, EveryByteAndPairDecodesAsIconvDoes) {
    // A lone byte, then every pair after a byte that is no character alone;
    // each after the byte 0xFF, which makes the file no UTF-8 and reads as
    // U+F8F3.
    const std::string no_utf8 = "\xFF", no_utf8_read = "\uF8F3";
    for (int lead = 0x80; lead < 0x100; ++lead) {
        std::string one(1, static_cast<char>(lead));
        std::string expected_one = windows_character_of(one);
        if (expected_one.empty()) expected_one = iconv_convert("UTF-8", "CP932", one);
        if (expected_one != "<error>") {
            ASSERT_EQ(decode_data_file(no_utf8 + one), no_utf8_read + expected_one) << std::hex << lead;
            continue;
        }
        for (int trail = 0x40; trail < 0x100; ++trail) {
            std::string two = one + static_cast<char>(trail);
            std::string expected = iconv_convert("UTF-8", "CP932", two);
            if (expected == "<error>") continue;
            ASSERT_EQ(decode_data_file(no_utf8 + two), no_utf8_read + expected) << std::hex << lead << " " << trail;
        }
    }
}

}  // namespace
}  // namespace kanromo
