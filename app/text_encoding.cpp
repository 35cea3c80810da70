/*
 * Converts text between UTF-8, used inside the program, and CP932, and measures UTF-8 text in
 * characters and display cells. A data file is decoded by rules: after a byte order mark it is
 * UTF-8, pure ASCII is kept, valid UTF-8 whose every character CP932 can hold is kept, and
 * anything else is converted from CP932 by iconv. Encoding to CP932 uses a table of the whole
 * Basic Multilingual Plane, built once by iconv on first use. A character's cell width is its
 * CP932 byte count.
 */
#include "app/text_encoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kanromo {

namespace {

// Marks every undecodable byte; is_valid_utf8 tells a genuine U+FFFD in the input apart.
constexpr char32_t kReplacement = 0xFFFD;

// CP932 code of every code point of the Basic Multilingual Plane, built once
// with iconv ("CP932": glibc's "SJIS" is another table that lacks ～, ① and
// 髙). Length 0 means CP932 has no such character.
struct Cp932Table {
    std::vector<uint16_t> code = std::vector<uint16_t>(0x10000, 0);
    std::vector<uint8_t> length = std::vector<uint8_t>(0x10000, 0);

    // Feeds each code point alone as one UTF-32LE unit, low byte first, so a failed conversion
    // touches only that code point.
    Cp932Table() {
        iconv_t cd = iconv_open("CP932", "UTF-32LE");
        if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no CP932");
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            unsigned char in[4] = {static_cast<unsigned char>(cp & 0xFF),
                                   static_cast<unsigned char>((cp >> 8) & 0xFF), 0, 0};
            unsigned char out[8];
            char* ip = reinterpret_cast<char*>(in);
            char* op = reinterpret_cast<char*>(out);
            size_t il = 4, ol = sizeof out;
            // Resets the converter's shift state so an earlier failure leaves nothing behind.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1)) continue;
            size_t n = sizeof out - ol;
            if (n == 1) {
                code[cp] = out[0];
                length[cp] = 1;
            } else if (n == 2) {
                // Lead byte first: lead 0x88 and trail 0x9F are stored as 0x889F, the order
                // encode_cp932 writes them back in.
                code[cp] = static_cast<uint16_t>(out[0] << 8 | out[1]);
                length[cp] = 2;
            }
        }
        iconv_close(cd);
    }
};

const Cp932Table& cp932() {
    // Built on the first call only; if the build throws, the next call tries again.
    static const Cp932Table table;
    return table;
}

// Number of ASCII bytes from `pos` on.
size_t ascii_run(std::string_view s, size_t pos) {
    size_t end = pos;
    while (end < s.size() && static_cast<unsigned char>(s[end]) < 0x80) ++end;
    return end - pos;
}

// ASCII is answered without the table; code points beyond the Basic Multilingual Plane count as
// missing.
int cp932_length(char32_t cp) {
    if (cp < 0x80) return 1;
    if (cp >= 0x10000) return 0;
    return cp932().length[cp];
}

std::string decode_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) append_utf8(out, next_code_point(bytes, pos));
    return out;
}

std::string decode_cp932(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: no CP932");
    // Closes the converter on every way out, including an exception.
    std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
    std::vector<char> in(bytes.begin(), bytes.end());
    char* ip = in.data();
    size_t il = in.size();
    char buffer[4096];
    while (il > 0) {
        char* op = buffer;
        size_t ol = sizeof buffer;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        out.append(buffer, static_cast<size_t>(op - buffer));
        if (r == static_cast<size_t>(-1)) {
            // The output buffer was full; what fit is already appended, so convert on from where
            // iconv stopped.
            if (errno == E2BIG) continue;
            // An invalid or incomplete sequence: one replacement character
            // for its first byte, then go on after it.
            append_utf8(out, kReplacement);
            ++ip;
            --il;
            // An incomplete sequence at the very end also lands here, so a lone final lead byte
            // becomes one replacement.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace

// Requires pos < s.size(). A malformed sequence yields U+FFFD and advances one byte only, so its
// following bytes are read again as possible starts.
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
    // All continuation bytes must lie before the end: a C3 in the last position gives pos + 1
    // equal to the size and is replaced.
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
    // Rejects overlong forms (C0 80 gives 0, below its minimum 0x80), values past U+10FFFF and
    // surrogates.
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
        // An error consumes one byte; only a three-byte EF BF BD is a real U+FFFD.
        if (cp == kReplacement && !(pos - start == 3 && bytes.substr(start, 3) == "\xEF\xBF\xBD"))
            return false;
    }
    return true;
}

std::string decode_data_file(std::string_view bytes) {
    // Even after a byte order mark, invalid bytes become U+FFFD.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return decode_utf8(bytes.substr(3));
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

std::string encode_cp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    // ASCII stays as it is, a run at a time.
    size_t run = ascii_run(utf8, pos);
    out.append(utf8.data(), run);
    pos += run;
    if (pos == utf8.size()) return out;
    const Cp932Table& table = cp932();
    while (pos < utf8.size()) {
        run = ascii_run(utf8, pos);
        if (run > 0) {
            out.append(utf8.data() + pos, run);
            pos += run;
            continue;
        }
        char32_t cp = next_code_point(utf8, pos);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x10000 && table.length[cp] == 1) {
            out += static_cast<char>(table.code[cp]);
        } else if (cp < 0x10000 && table.length[cp] == 2) {
            out += static_cast<char>(table.code[cp] >> 8);
            out += static_cast<char>(table.code[cp] & 0xFF);
        } else {
            // Anything with no CP932 code, including every code point beyond the plane, becomes a
            // question mark.
            out += '?';
        }
    }
    return out;
}

// A two-byte kanji takes two cells; a character CP932 lacks still takes one.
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

// Each malformed byte counts as one character, as next_code_point steps over it alone.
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

// For "ab漢字" and n 2: total 4, skip 2, result "漢字".
std::string last_chars(std::string_view utf8, size_t n) {
    size_t total = char_count(utf8);
    if (total <= n) return std::string(utf8);
    size_t skip = total - n;
    // In ASCII text bytes and characters coincide, so the suffix is cut directly.
    if (is_ascii(utf8)) return std::string(utf8.substr(skip));
    size_t pos = 0;
    while (skip > 0 && pos < utf8.size()) {
        next_code_point(utf8, pos);
        --skip;
    }
    return std::string(utf8.substr(pos));
}

}  // namespace kanromo
