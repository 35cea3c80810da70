#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/text_encoding.h"

namespace kanromo {
namespace {

TEST(TextEncoding, EncodesCp932WithQuestionMarkForTheRest) {
    EXPECT_EQ(encode_cp932("A節"), std::string("A\x90\xDF", 3));
    EXPECT_EQ(encode_cp932("～①髙"), std::string("\x81\x60\x87\x40\xFB\xFC", 6));
    EXPECT_EQ(encode_cp932("ｱ"), std::string("\xB1", 1));
    EXPECT_EQ(encode_cp932("é€😀"), "???");
}

TEST(TextEncoding, CellWidthIsTheCp932ByteLength) {
    EXPECT_EQ(cell_width("abc"), 3);
    EXPECT_EQ(cell_width("節点"), 4);
    EXPECT_EQ(cell_width("　"), 2);
    EXPECT_EQ(cell_width("ｱｲ"), 2);  // half-width katakana
    EXPECT_EQ(cell_width("é"), 1);   // written as "?"
    EXPECT_EQ(char_count("節点ab"), 4u);
    EXPECT_EQ(last_chars("節点abc", 4), "点abc");
}

TEST(TextEncoding, DecodesCp932DataFiles) {
    EXPECT_EQ(decode_data_file(std::string("\x90\xDF\x93\x5F\r\n", 6)), "節点\r\n");
    EXPECT_EQ(decode_data_file(std::string("\x81\x60", 2)), "～");
    EXPECT_EQ(decode_data_file("plain ASCII"), "plain ASCII");
    // A byte that is no CP932 character becomes U+FFFD, and reading goes on.
    EXPECT_EQ(decode_data_file(std::string("a\xA0" "b", 3)), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(decode_data_file(std::string("a\x81", 2)), "a\xEF\xBF\xBD");  // cut lead byte
}

TEST(TextEncoding, ReadsUtf8DataFiles) {
    EXPECT_EQ(decode_data_file("\xEF\xBB\xBF節点"), "節点");  // byte-order mark dropped
    EXPECT_EQ(decode_data_file("節点,管種"), "節点,管種");   // valid UTF-8 of CP932 characters
    // Half-width katakana pairs in CP932 can look like UTF-8 (ﾃﾞ is C3 DE,
    // not UTF-8; ﾃｱ is C3 B1 = "ñ", which CP932 cannot hold): read as CP932.
    EXPECT_EQ(decode_data_file(std::string("\xC3\xB1", 2)), "ﾃｱ");
    // UTF-8 with a character CP932 cannot hold is not taken as UTF-8.
    EXPECT_NE(decode_data_file("é"), "é");
}

// Texts of every kind of character and of broken sequences, for the checks
// of the ASCII shortcuts against a walk code point by code point.
std::vector<std::string> mixed_texts() {
    std::vector<std::string> texts = {"", "abc", "節点", "  12.345", "管網 = NO12", "ｱｲ ab", "é€😀x",
                                      std::string("a\xFF" "b\xE3\x81", 6), std::string("\xE3\x81\x82z", 4),
                                      "   節点  - 12   の接続管路は有りません"};
    const std::string pieces[] = {"a", " ", "9", "節", "ｱ", "é", "😀", "\xC3", "\x80", "\xE8\x8A"};
    for (int i = 0; i < 500; ++i) {
        std::string t;
        for (int j = 0, n = i % 13; j < n; ++j) t += pieces[static_cast<size_t>((i * 7 + j * 3) % 10)];
        texts.push_back(t);
    }
    return texts;
}

TEST(TextEncoding, AsciiShortcutsAgreeWithTheCodePointWalk) {
    for (const std::string& t : mixed_texts()) {
        size_t count = 0;
        int cells = 0;
        std::vector<size_t> starts;
        for (size_t pos = 0; pos < t.size();) {
            starts.push_back(pos);
            cells += code_point_cells(next_code_point(t, pos));
            ++count;
        }
        EXPECT_EQ(char_count(t), count) << t;
        EXPECT_EQ(cell_width(t), cells) << t;
        bool ascii = true;
        for (unsigned char c : t) ascii = ascii && c < 0x80;
        EXPECT_EQ(is_ascii(t), ascii) << t;
        starts.push_back(t.size());
        for (size_t n = 0; n <= count + 1; ++n)
            EXPECT_EQ(last_chars(t, n), n >= count ? t : t.substr(starts[count - n])) << t << " " << n;
        std::string encoded;
        for (size_t pos = 0; pos < t.size();) {
            size_t start = pos;
            char32_t cp = next_code_point(t, pos);
            if (cp < 0x80) {
                encoded += static_cast<char>(cp);
            } else {
                std::string one = encode_cp932(t.substr(start, pos - start));
                encoded += one;
            }
        }
        EXPECT_EQ(encode_cp932(t), encoded) << t;
    }
}

}  // namespace
}  // namespace kanromo
