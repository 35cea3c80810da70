#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/model/report_channel.h"
#include "core/text/text_encoding.h"
#include "tests/support/data_builder.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using test::Calculation;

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
    // A lead byte without its trail byte becomes U+FFFD, and reading goes on
    // with the next byte.
    EXPECT_EQ(decode_data_file(std::string("a\x81"
                                           "1",
                                           3)),
              "a\xEF\xBF\xBD"
              "1");
    EXPECT_EQ(decode_data_file(std::string("a\x81", 2)), "a\xEF\xBF\xBD");  // cut lead byte
}

TEST(TextEncoding, ReadsUtf8DataFiles) {
    EXPECT_EQ(decode_data_file("\xEF\xBB\xBF節点"), "節点");  // byte-order mark dropped
    EXPECT_EQ(decode_data_file("節点,管種"), "節点,管種");    // valid UTF-8 of CP932 characters
    // Half-width katakana pairs in CP932 can look like UTF-8 (ﾃﾞ is C3 DE,
    // not UTF-8; ﾃｱ is C3 B1 = "ñ", which CP932 cannot hold): read as CP932.
    EXPECT_EQ(decode_data_file(std::string("\xC3\xB1", 2)), "ﾃｱ");
    // UTF-8 with a character CP932 cannot hold is not taken as UTF-8.
    EXPECT_NE(decode_data_file("é"), "é");
}

// One small data file per rule of Windows' conversion of code page 932 that
// the program follows, and per way of telling UTF-8 from CP932: the text the
// file reads as, the bytes that text is written to the report as, and its
// width in cells, which is the length of those bytes.
struct ConversionCase {
    const char* name;
    std::string file;
    std::string text;
    std::string report;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class WindowsConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(WindowsConversion, ReadsWritesAndCountsCellsAsWindowsDoes) {
    const ConversionCase& c = GetParam();
    EXPECT_EQ(decode_data_file(c.file), c.text);
    EXPECT_EQ(encode_cp932(c.text), c.report);
    EXPECT_EQ(cell_width(c.text), static_cast<int>(c.report.size()));
}

INSTANTIATE_TEST_SUITE_P(
    TextEncoding, WindowsConversion,
    ::testing::Values(
        // Single bytes that are characters of their own, between 節 and 点
        // of a CP932 file: each reads as one character of one cell and is
        // written back as the same byte.
        ConversionCase{"Byte80IsU0080", "\x90\xDF\x80\x93\x5F", "節\u0080点", "\x90\xDF\x80\x93\x5F"},
        ConversionCase{"ByteA0IsUF8F0", "\x90\xDF\xA0\x93\x5F", "節\uF8F0点", "\x90\xDF\xA0\x93\x5F"},
        ConversionCase{"ByteFDIsUF8F1", "\x90\xDF\xFD\x93\x5F", "節\uF8F1点", "\x90\xDF\xFD\x93\x5F"},
        ConversionCase{"ByteFEIsUF8F2", "\x90\xDF\xFE\x93\x5F", "節\uF8F2点", "\x90\xDF\xFE\x93\x5F"},
        ConversionCase{"ByteFFIsUF8F3", "\x90\xDF\xFF\x93\x5F", "節\uF8F3点", "\x90\xDF\xFF\x93\x5F"},
        // The byte-order mark in front of a file that is no UTF-8 after it:
        // CP932 with the mark dropped.
        ConversionCase{"WronglyMarkedCp932", "\xEF\xBB\xBF\x90\xDF\x93\x5F", "節点", "\x90\xDF\x93\x5F"},
        ConversionCase{"WronglyMarkedHalfWidthKatakana", "\xEF\xBB\xBF\xB1\xB2", "ｱｲ", "\xB1\xB2"},
        // After the mark valid UTF-8 stays UTF-8, even with a character
        // CP932 lacks (written as "?").
        ConversionCase{"MarkedUtf8", "\xEF\xBB\xBF節点", "節点", "\x90\xDF\x93\x5F"},
        ConversionCase{"MarkedUtf8WithACharacterCp932Lacks",
                       "\xEF\xBB\xBF"
                       "é",
                       "é", "?"},
        // The NEC-selected IBM extensions have two codes; both read as the
        // character, which is written with the IBM extension code.
        ConversionCase{"NecSelectedCodeOfSmallRomanOne", "\xEE\xEF", "ⅰ", "\xFA\x40"},
        ConversionCase{"IbmCodeOfSmallRomanOne", "\xFA\x40", "ⅰ", "\xFA\x40"},
        ConversionCase{"Utf8SmallRomanOne", "ⅰ", "ⅰ", "\xFA\x40"},
        ConversionCase{"NecSelectedCodeOfKanjiU7E8A", "\xED\x40", "纊", "\xFA\x5C"},
        ConversionCase{"Utf8KanjiU7E8A", "纊", "纊", "\xFA\x5C"},
        // Characters CP932 holds under another code: a UTF-8 file of them is
        // taken as UTF-8 (as CP932 its bytes would read as other text).
        ConversionCase{"Utf8YenSignIs5C", "¥", "¥", "\x5C"}, ConversionCase{"Utf8EmDashIs815C", "—", "—", "\x81\x5C"},
        ConversionCase{"Utf8OverlineIs7E", "‾", "‾", "\x7E"},
        // U+0080 is a character CP932 holds, so a UTF-8 file of it is UTF-8
        // (not the CP932 text ﾂ and the byte 0x80).
        ConversionCase{"Utf8U0080Is80", "\xC2\x80", "\u0080", "\x80"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// Every occurrence of `from` in `text` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t p = 0; (p = text.find(from, p)) != std::string::npos; p += to.size()) text.replace(p, from.size(), to);
    return text;
}

// The five single bytes in the title of a CP932 data file: the run goes as
// the run of the same file with five letters there, and 出力結果.txt holds
// the bytes where the letters were, one column each (the calculation sheet
// puts its page number after the title at a fixed column).
TEST(TextEncodingRun, WindowsSingleBytesRoundTripIntoTheReport) {
    const std::string letters = "VWXYZ", bytes = "\x80\xA0\xFD\xFE\xFF";
    const std::string chars = "\u0080\uF8F0\uF8F1\uF8F2\uF8F3";
    test::DataFileText d = test::small_network();
    d.set("表題", "東原" + letters + "地区\n普通期");
    const std::string data = encode_cp932(d.text());
    Calculation reference(data), run(replaced(data, letters, bytes));
    ASSERT_EQ(reference.start(), RunOutcome::Finished) << reference.error_detail();
    ASSERT_EQ(run.start(), RunOutcome::Finished) << run.error_detail();
    const std::string& expected = reference.files.written[kReportFileName];
    ASSERT_NE(expected.find(encode_cp932("東原" + letters + "地区")), std::string::npos);
    EXPECT_EQ(run.files.written[kReportFileName], replaced(expected, letters, bytes));
    std::vector<std::string> log = reference.log.lines;
    for (std::string& line : log) line = replaced(line, letters, chars);
    EXPECT_EQ(run.log.lines, log);
    // The harness (and so the fuzz target) reads such a report as CP932 text.
    std::vector<std::string> report = reference.report_lines();
    for (std::string& line : report) line = replaced(line, letters, chars);
    EXPECT_EQ(run.report_lines(), report);
}

// A CP932 data file that some editor gave the UTF-8 byte-order mark runs as
// the file without the mark.
TEST(TextEncodingRun, AWronglyMarkedCp932FileRunsAsItsCp932Text) {
    test::DataFileText d = test::small_network();
    d.set("表題", "東原地区\n普通期");
    const std::string data = encode_cp932(d.text());
    Calculation reference(data), marked("\xEF\xBB\xBF" + data);
    ASSERT_EQ(reference.start(), RunOutcome::Finished) << reference.error_detail();
    ASSERT_EQ(marked.start(), RunOutcome::Finished) << marked.error_detail();
    ASSERT_NE(reference.files.written[kReportFileName].find(encode_cp932("東原地区")), std::string::npos);
    EXPECT_EQ(marked.files.written[kReportFileName], reference.files.written[kReportFileName]);
    EXPECT_EQ(marked.log.lines, reference.log.lines);
}

// Texts of every kind of character and of broken sequences, for the checks
// of the ASCII shortcuts against a walk code point by code point.
std::vector<std::string> mixed_texts() {
    std::vector<std::string> texts = {"",
                                      "abc",
                                      "節点",
                                      "  12.345",
                                      "管網 = NO12",
                                      "ｱｲ ab",
                                      "é€😀x",
                                      std::string("a\xFF"
                                                  "b\xE3\x81",
                                                  6),
                                      std::string("\xE3\x81\x82z", 4),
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
