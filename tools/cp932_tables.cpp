// Writes the CP932 conversion tables of the program as C++ source, taken
// from glibc's iconv converter "CP932" when the program is built: the
// program then converts with plain table look-ups and never loads a
// converter module at run time. The tables are those of Windows' conversion
// of code page 932, with which the data files and reports have always been
// read and written: glibc's converter plus five single bytes it rejects.
//
// Usage: kanromo_cp932_tables OUTPUT.cpp

#include <iconv.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr uint16_t kNone = 0xFFFF;

// The single bytes that Windows converts and glibc's "CP932" does not: 0x80
// is U+0080 and 0xA0, 0xFD, 0xFE, 0xFF are the private-use characters
// U+F8F0 to U+F8F3, both ways. None of them leads a pair.
struct SingleByte {
    unsigned char byte;
    uint16_t code_point;
};
constexpr SingleByte kWindowsSingleBytes[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// Converts `in` with the descriptor; returns the output bytes, or nothing
// when the whole input does not convert.
bool convert(iconv_t cd, const unsigned char* in, size_t in_size, unsigned char* out, size_t& out_size) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = reinterpret_cast<char*>(const_cast<unsigned char*>(in));
    char* op = reinterpret_cast<char*>(out);
    size_t il = in_size, ol = out_size;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return false;
    out_size -= ol;
    return true;
}

// The one code point of UTF-32LE output, or kNone.
uint16_t one_code_point(const unsigned char* out, size_t size) {
    if (size != 4) return kNone;
    uint32_t cp = out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24;
    return cp < 0xFFFF ? static_cast<uint16_t>(cp) : kNone;
}

void write_values(std::FILE* f, const uint16_t* values, size_t count) {
    for (size_t i = 0; i < count; ++i) std::fprintf(f, "%s0x%04X,", i % 12 == 0 ? "\n" : "", values[i]);
}

void write_table(std::FILE* f, const char* name, const std::vector<uint16_t>& values) {
    std::fprintf(f, "extern const uint16_t %s[%zu] = {", name, values.size());
    write_values(f, values.data(), values.size());
    std::fprintf(f, "\n};\n\n");
}

// Writes a table whose size is a multiple of 256 as blocks of 256 values
// and, for every 256 entries, the number of their block: NAMEBlock[i >> 8]
// picks the block of entry i in NAMEBlocks. Block 0 holds kNone only and
// stands for every stretch without a value, and equal blocks are written
// once: a run then touches a few small blocks, not the pages of a table
// that is mostly empty. false when more than 256 blocks are needed.
bool write_blocked_table(std::FILE* f, const char* name, const std::vector<uint16_t>& values) {
    constexpr size_t kBlock = 0x100;
    std::vector<std::vector<uint16_t>> blocks{std::vector<uint16_t>(kBlock, kNone)};
    std::vector<unsigned> block_of;
    for (size_t start = 0; start < values.size(); start += kBlock) {
        std::vector<uint16_t> block(values.begin() + static_cast<std::ptrdiff_t>(start),
                                    values.begin() + static_cast<std::ptrdiff_t>(start + kBlock));
        size_t found = 0;
        while (found < blocks.size() && blocks[found] != block) ++found;
        if (found == blocks.size()) blocks.push_back(block);
        block_of.push_back(static_cast<unsigned>(found));
    }
    if (blocks.size() > 0x100) return false;
    std::fprintf(f, "extern const uint8_t %sBlock[%zu] = {", name, block_of.size());
    for (size_t i = 0; i < block_of.size(); ++i) std::fprintf(f, "%s%u,", i % 16 == 0 ? "\n" : "", block_of[i]);
    std::fprintf(f, "\n};\n\n");
    std::fprintf(f, "extern const uint16_t %sBlocks[%zu][%zu] = {", name, blocks.size(), kBlock);
    for (const std::vector<uint16_t>& block : blocks) {
        std::fprintf(f, "\n{");
        write_values(f, block.data(), block.size());
        std::fprintf(f, "\n},");
    }
    std::fprintf(f, "\n};\n\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    iconv_t to_cp932 = iconv_open("CP932", "UTF-32LE");
    iconv_t from_cp932 = iconv_open("UTF-32LE", "CP932");
    if (to_cp932 == reinterpret_cast<iconv_t>(-1) || from_cp932 == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "iconv has no CP932 converter\n");
        return 1;
    }

    // Code point → CP932 code (a byte below 0x100, two bytes from 0x8140).
    std::vector<uint16_t> encode(0x10000, kNone);
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0, 0};
        unsigned char out[8];
        size_t size = sizeof out;
        if (!convert(to_cp932, in, 4, out, size)) continue;
        if (size == 1) encode[cp] = out[0];
        if (size == 2) encode[cp] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }

    // Byte → code point, and lead byte (0x80..0xFF) × trail byte → code
    // point for the bytes that are no character on their own.
    std::vector<uint16_t> single(0x100, kNone), pairs(0x80 * 0x100, kNone);
    for (const SingleByte& s : kWindowsSingleBytes) {
        single[s.byte] = s.code_point;
        encode[s.code_point] = s.byte;
    }
    for (uint32_t b = 0; b < 0x100; ++b) {
        unsigned char in[1] = {static_cast<unsigned char>(b)};
        unsigned char out[8];
        size_t size = sizeof out;
        if (single[b] == kNone && convert(from_cp932, in, 1, out, size)) single[b] = one_code_point(out, size);
        if (single[b] != kNone || b < 0x80) continue;
        for (uint32_t t = 0; t < 0x100; ++t) {
            unsigned char two[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(t)};
            size = sizeof out;
            if (convert(from_cp932, two, 2, out, size)) pairs[(b - 0x80) * 0x100 + t] = one_code_point(out, size);
        }
    }
    iconv_close(to_cp932);
    iconv_close(from_cp932);

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) return 1;
    std::fprintf(f,
                 "// Generated by kanromo_cp932_tables from glibc's iconv converter \"CP932\"\n"
                 "// and the single bytes Windows adds to it.\n\n");
    std::fprintf(f, "#include <cstdint>\n\nnamespace kanromo {\n\n");
    bool blocked = write_blocked_table(f, "kCp932FromCodePoint", encode);
    write_table(f, "kCodePointFromCp932Byte", single);
    blocked = write_blocked_table(f, "kCodePointFromCp932Pair", pairs) && blocked;
    std::fprintf(f, "}  // namespace kanromo\n");
    if (std::fclose(f) != 0) return 1;
    if (!blocked) std::fprintf(stderr, "a table needs more than 256 blocks\n");
    return blocked ? 0 : 1;
}
