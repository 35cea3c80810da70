#pragma once
// Text at the program's boundaries. Inside the program every text is UTF-8;
// the data file and the report file are in the Japanese Windows code page
// (CP932). Columns are counted in cells: the CP932 byte length of a
// character (ASCII, half-width katakana, U+0080 and U+F8F0..U+F8F3 1, others
// 2); a character that CP932 cannot hold is written as "?" and so takes 1
// cell.

#include <cstdint>
#include <string>
#include <string_view>

namespace kanromo {

// Decodes the bytes of a data file into UTF-8. The file is taken as UTF-8
// when it is valid UTF-8 after the UTF-8 byte-order mark, or when it has no
// mark and is valid UTF-8 with bytes above 0x7F and only characters CP932
// can hold; anything else is CP932 (a mark in front is dropped). CP932 is
// read as Windows reads code page 932, the single bytes 0x80, 0xA0 and
// 0xFD..0xFF included; bytes that do not decode become U+FFFD.
std::string decode_data_file(std::string_view bytes);

// CP932 bytes of a UTF-8 text; a character CP932 cannot hold becomes "?".
std::string encode_cp932(std::string_view utf8);
// The same bytes written at the end of `out`.
void append_cp932(std::string& out, std::string_view utf8);

// Cells of one code point and of a whole text.
int code_point_cells(char32_t cp);
int cell_width(std::string_view utf8);

// True when every byte is ASCII: one byte per character and per cell.
bool is_ascii(std::string_view text);

// Number of characters (code points) of a UTF-8 text.
size_t char_count(std::string_view utf8);

// The last n characters of a UTF-8 text (the whole text when it is shorter).
std::string last_chars(std::string_view utf8, size_t n);

// Reads the code point that starts at `pos` and advances `pos` past it. An
// invalid sequence gives U+FFFD and advances by one byte.
char32_t next_code_point(std::string_view utf8, size_t& pos);

void append_utf8(std::string& out, char32_t cp);

bool is_valid_utf8(std::string_view bytes);

}  // namespace kanromo
