#include <gtest/gtest.h>

#include "app/text_encoding.h"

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

}  // namespace
}  // namespace kanromo
