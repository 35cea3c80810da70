/*
 * Splits a report into literal text and number fields that std::to_chars reproduces byte for byte,
 * then rebuilds the report from those pieces. prepare_report_floor scans the bytes once and passes
 * over CP932 double-byte characters whole. For each field it keeps the span of text before it, its
 * value, its decimals and whether it groups digits. A final piece with no field carries the tail.
 * write_report_floor copies each span and reformats each field, so its output equals the report it
 * was given.
 */
#include "bench/format_floor.h"

#include <charconv>
#include <cstdlib>

namespace kanromo::bench {

namespace {

// Commas count as number characters, so a grouped field such as 1,234.5 is read as one token.
bool number_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ','; }

bool blank_or_end(const std::string& s, size_t at) {
    return at >= s.size() || s[at] == ' ' || s[at] == '\r' || s[at] == '\n';
}

// The first byte of a double-byte CP932 character.
bool lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

void append_field(std::string& out, const ReportFloor::Piece& p) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, p.value, std::chars_format::fixed, p.decimals);
    const char* begin = buffer;
    const char* end = result.ptr;
    if (!p.grouping) {
        out.append(begin, end);
        return;
    }
    // The sign is copied first, so it is left out of the digit positions counted for the commas.
    if (*begin == '-') out += *begin++;
    const char* point = begin;
    while (point < end && *point != '.') ++point;
    for (const char* c = begin; c < point; ++c) {
        // A comma goes before each digit whose distance from the point is a multiple of three. For
        // example, -1234567.8 becomes -1,234,567.8.
        if (c > begin && (point - c) % 3 == 0) out += ',';
        out += *c;
    }
    out.append(point, end);
}

// The field as text, when the conversion gives it back exactly.
bool field_of(const std::string& token, ReportFloor::Piece& p) {
    std::string digits;
    for (char c : token)
        if (c != ',') digits += c;
    const size_t point = digits.find('.');
    p.decimals = point == std::string::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    // Grouping is set when the token held any comma at all.
    p.grouping = digits.size() != token.size();
    char* end = nullptr;
    p.value = std::strtod(digits.c_str(), &end);
    if (digits.empty() || end != digits.c_str() + digits.size()) return false;
    std::string again;
    append_field(again, p);
    // A token is a field only if reformatting gives it back exactly. For example, 007 comes back
    // as 7 and ,5 as 5, so both are rejected.
    return again == token;
}

}  // namespace

ReportFloor prepare_report_floor(std::string report) {
    ReportFloor f;
    f.report = std::move(report);
    const std::string& s = f.report;
    size_t text_begin = 0;
    size_t at = 0;
    while (at < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[at]);
        // Both bytes of a double-byte character are stepped over together, so the trailing byte is
        // never read as a character of its own.
        if (lead_byte(c)) {
            at += 2;
            continue;
        }
        // A token can start only at a number character that opens the report or follows a blank.
        if (!number_char(s[at]) || (at > 0 && !blank_or_end(s, at - 1))) {
            ++at;
            continue;
        }
        size_t end = at;
        while (end < s.size() && number_char(s[end])) ++end;
        ReportFloor::Piece p;
        // The token must end at a blank or at the end of the report, so 12.5% is not a field. A
        // rejected token is still skipped whole and stays part of the text.
        if (blank_or_end(s, end) && field_of(s.substr(at, end - at), p)) {
            p.text_begin = text_begin;
            p.text_size = at - text_begin;
            p.has_field = true;
            f.pieces.push_back(p);
            ++f.fields;
            // The next span of text starts right after the field.
            text_begin = end;
        }
        at = end;
    }
    ReportFloor::Piece last;
    last.text_begin = text_begin;
    last.text_size = s.size() - text_begin;
    f.pieces.push_back(last);
    return f;
}

void write_report_floor(const ReportFloor& floor, std::string& out) {
    out.clear();
    const char* text = floor.report.data();
    for (const ReportFloor::Piece& p : floor.pieces) {
        out.append(text + p.text_begin, p.text_size);
        if (p.has_field) append_field(out, p);
    }
}

}  // namespace kanromo::bench
