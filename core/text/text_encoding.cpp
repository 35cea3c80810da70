#include "core/text/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace kanromo {

// The CP932 tables of Windows' conversion of code page 932, generated from
// glibc's iconv converter "CP932" and the five single bytes Windows adds to
// it (0x80 ↔ U+0080, 0xA0 and 0xFD..0xFF ↔ U+F8F0..U+F8F3) when the program
// is built (glibc's "SJIS" is another table that lacks ～, ① and 髙). 0xFFFF
// marks a character or byte sequence CP932 does not have.
// The two large tables are stored by blocks of 256 entries (see
// cp932_from_code_point), the stretches without a character sharing one.
extern const uint8_t kCp932FromCodePointBlock[0x100];
extern const uint16_t kCp932FromCodePointBlocks[][0x100];
extern const uint16_t kCodePointFromCp932Byte[0x100];
extern const uint8_t kCodePointFromCp932PairBlock[0x80];  // by lead − 0x80
extern const uint16_t kCodePointFromCp932PairBlocks[][0x100];  // by trail

namespace {

// The CP932 code of a BMP code point: a byte below 0x100, two bytes from
// 0x8140, or kNone.
uint16_t cp932_from_code_point(char32_t cp) {
    return kCp932FromCodePointBlocks[kCp932FromCodePointBlock[cp >> 8]][cp & 0xFF];
}

// The code point of a lead byte (0x80..0xFF) and a trail byte, or kNone.
uint16_t code_point_from_cp932_pair(unsigned char lead, unsigned char trail) {
    return kCodePointFromCp932PairBlocks[kCodePointFromCp932PairBlock[lead - 0x80]][trail];
}

constexpr char32_t kReplacement = 0xFFFD;
constexpr uint16_t kNone = 0xFFFF;

// Number of ASCII bytes from `pos` on: eight bytes at a time while none of
// them has its high bit set (a report line is mostly ASCII), then byte by
// byte.
size_t ascii_run(std::string_view s, size_t pos) {
    size_t end = pos;
    while (s.size() - end >= sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, s.data() + end, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) break;
        end += sizeof word;
    }
    while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80) ++end;
    return end - pos;
}

int cp932_length(char32_t cp) {
    if (cp < 0x80) return 1;
    if (cp >= 0x10000) return 0;
    uint16_t code = cp932_from_code_point(cp);
    return code == kNone ? 0 : code < 0x100 ? 1 : 2;
}

// A byte that is no CP932 character, alone or as the lead of a pair,
// becomes one replacement character, and decoding goes on after it.
std::string decode_cp932(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    size_t pos = 0;
    while (pos < bytes.size()) {
        unsigned char lead = static_cast<unsigned char>(bytes[pos]);
        uint16_t cp = kCodePointFromCp932Byte[lead];
        if (cp != kNone) {
            append_utf8(out, cp);
            ++pos;
            continue;
        }
        if (lead >= 0x80 && pos + 1 < bytes.size()) {
            cp = code_point_from_cp932_pair(lead, static_cast<unsigned char>(bytes[pos + 1]));
            if (cp != kNone) {
                append_utf8(out, cp);
                pos += 2;
                continue;
            }
        }
        append_utf8(out, kReplacement);
        ++pos;
    }
    return out;
}

}  // namespace

char32_t next_code_point(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    int n;
    char32_t cp;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        n = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    if (pos + static_cast<size_t>(n) >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= n; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = cp << 6 | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += static_cast<size_t>(n) + 1;
    return cp;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_valid_utf8(std::string_view bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t start = pos;
        char32_t cp = next_code_point(bytes, pos);
        if (cp == kReplacement && !(pos - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

std::string decode_data_file(std::string_view bytes) {
    // The mark is dropped either way; a file that is no UTF-8 after it is a
    // CP932 file that some editor marked wrongly.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        std::string_view text = bytes.substr(3);
        return is_valid_utf8(text) ? std::string(text) : decode_cp932(text);
    }
    bool high = false;
    for (unsigned char c : bytes) {
        if (c >= 0x80) {
            high = true;
            break;
        }
    }
    if (!high) return std::string(bytes);
    if (is_valid_utf8(bytes)) {
        bool cp932_only = true;
        size_t pos = 0;
        while (pos < bytes.size() && cp932_only) cp932_only = cp932_length(next_code_point(bytes, pos)) > 0;
        if (cp932_only) return std::string(bytes);
    }
    return decode_cp932(bytes);
}

void append_cp932(std::string& out, std::string_view utf8) {
    size_t pos = 0;
    while (pos < utf8.size()) {
        // ASCII stays as it is, a run at a time.
        const size_t run = ascii_run(utf8, pos);
        if (run > 0) {
            out.append(utf8.data() + pos, run);
            pos += run;
            continue;
        }
        char32_t cp = next_code_point(utf8, pos);
        uint16_t code = cp < 0x10000 ? cp932_from_code_point(cp) : kNone;
        if (code == kNone) {
            out += '?';
        } else if (code < 0x100) {
            out += static_cast<char>(code);
        } else {
            out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
        }
    }
}

std::string encode_cp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    append_cp932(out, utf8);
    return out;
}

int code_point_cells(char32_t cp) {
    int n = cp932_length(cp);
    return n == 0 ? 1 : n;
}

int cell_width(std::string_view utf8) {
    int cells = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t run = ascii_run(utf8, pos);
        cells += static_cast<int>(run);
        pos += run;
        if (pos < utf8.size()) cells += code_point_cells(next_code_point(utf8, pos));
    }
    return cells;
}

bool is_ascii(std::string_view text) { return ascii_run(text, 0) == text.size(); }

size_t char_count(std::string_view utf8) {
    size_t n = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t run = ascii_run(utf8, pos);
        n += run;
        pos += run;
        if (pos < utf8.size()) {
            next_code_point(utf8, pos);
            ++n;
        }
    }
    return n;
}

std::string last_chars(std::string_view utf8, size_t n) {
    size_t total = char_count(utf8);
    if (total <= n) return std::string(utf8);
    size_t skip = total - n;
    if (is_ascii(utf8)) return std::string(utf8.substr(skip));
    size_t pos = 0;
    while (skip > 0 && pos < utf8.size()) {
        next_code_point(utf8, pos);
        --skip;
    }
    return std::string(utf8.substr(pos));
}

}  // namespace kanromo
