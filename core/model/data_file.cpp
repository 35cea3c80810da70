/*
 * Holds the whole decoded file in one string and reads it with a position cursor and a line
 * counter. Each read skips leading blanks, notes the field's starting line, takes the field and
 * its separator, and may append the field to a `FieldTrace`. Number fields go through
 * `parse_data_number`, which accepts a number only if it fills the whole text and turns a D
 * exponent into e for `strtof`/`strtod`. Text that is not a number reads as 0. Overflow,
 * out-of-range whole numbers and a premature end of file throw `DataFileError` with a line number.
 * `open` must precede every read.
 */
#include "core/model/data_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/model/run_error.h"

namespace kanromo {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Shifting by 20 turns bytes into MB, so the 16 << 20 limit prints as 16.
std::string data_file_too_large(const std::string& path) {
    return "データファイル「" + path + "」が " + std::to_string(kMaxDataFileBytes >> 20) +
           " MB を超えています（データファイルは " + std::to_string(kMaxDataFileBytes >> 20) + " MB までです）";
}

// Builds a copy that the standard conversions accept. For example, "-1.5D3" becomes "-1.5e3". The
// whole text must match: "1.5x" fails because characters remain, and "1e" fails for lack of
// exponent digits.
bool parse_data_number(std::string_view text, std::string& normalized) {
    size_t i = 0, n = text.size();
    normalized.clear();
    if (i < n && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
    size_t digits = 0;
    while (i < n && is_digit(text[i])) normalized += text[i++], ++digits;
    if (i < n && text[i] == '.') {
        normalized += text[i++];
        while (i < n && is_digit(text[i])) normalized += text[i++], ++digits;
    }
    // Digits are counted on both sides of the point, so ".5" and "5." are accepted, but a lone
    // sign or "." is not.
    if (digits == 0) return false;
    if (i < n && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        normalized += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
        size_t exponent_digits = 0;
        while (i < n && is_digit(text[i])) normalized += text[i++], ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == n;
}

// Starts the cursor at the first character and the line count at 1. A reopen discards any earlier
// position.
void DataFile::open(std::string text) {
    text_ = std::move(text);
    pos_ = 0;
    line_ = 1;
    open_ = true;
}

void DataFile::close() {
    text_.clear();
    // The text is shrunk as well as cleared, asking to return the memory of a file of up to 16 MB.
    text_.shrink_to_fit();
    pos_ = 0;
    open_ = false;
}

bool DataFile::at_line_end() const { return !at_end() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }

// CR LF counts as one line end, as does a lone CR or LF. At end of file, nothing is consumed and
// the line count stays.
void DataFile::consume_line_end() {
    if (at_end()) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (!at_end() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
    ++line_;
}

void DataFile::note_field(const std::string& text, bool number) {
    // A number field keeps its text only when it is not a number
    // (note_not_a_number): the check needs no other.
    if (trace_) trace_->fields.push_back({field_line_, number ? std::string() : text, number});
}

void DataFile::skip_blanks() {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
}

// `field_line_` is set after the blanks are skipped, so it is the line where the field's text
// begins.
void DataFile::expect_field() {
    if (!open_) throw RunError("データファイルが開かれていません", true);
    skip_blanks();
    field_line_ = line_;
    if (at_end())
        throw DataFileError(
            "データファイル " + std::to_string(line_) + " 行目でファイルが終わりました（データが足りません）", true);
}

// A quoted field may hold commas and line ends. Without a closing quote, it takes the rest of the
// file.
Text DataFile::read_quoted() {
    ++pos_;  // the opening quote
    size_t close = text_.find('"', pos_);
    size_t end = close == std::string::npos ? text_.size() : close;
    Text text = text_.substr(pos_, end - pos_);
    for (size_t i = pos_; i < end; ++i) {
        // Line ends inside the quotes still advance the line count. CR LF counts once, through its
        // LF, and a lone CR counts on its own, matching `consume_line_end`.
        if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 >= end || text_[i + 1] != '\n'))) ++line_;
    }
    pos_ = close == std::string::npos ? text_.size() : close + 1;
    skip_rest_of_field();
    return text;
}

// Passes over what stands up to the next comma or line end, and that
// separator.
void DataFile::skip_rest_of_field() {
    while (!at_end() && text_[pos_] != ',' && !at_line_end()) ++pos_;
    if (!at_end() && text_[pos_] == ',')
        ++pos_;
    else
        consume_line_end();
}

// Leading blanks are already skipped by `expect_field`. Two adjacent commas give an empty text.
Text DataFile::read_text() {
    expect_field();
    if (text_[pos_] == '"') {
        Text text = read_quoted();
        note_field(text, false);
        return text;
    }
    size_t start = pos_;
    while (!at_end() && text_[pos_] != ',' && !at_line_end()) ++pos_;
    size_t end = pos_;
    while (end > start && is_blank(text_[end - 1])) --end;
    Text text = text_.substr(start, end - start);
    if (!at_end() && text_[pos_] == ',')
        ++pos_;
    else
        consume_line_end();
    note_field(text, false);
    return text;
}

// Unlike text, a number field also ends at a blank. The blanks after it, plus one comma or line
// end, are consumed. So in "12 ,3" the comma is taken with "12". In "12 34" nothing more is taken,
// and the next read starts at "34".
std::string DataFile::read_number_text() {
    expect_field();
    if (text_[pos_] == '"') {
        std::string text = read_quoted();
        note_field(text, true);
        return text;
    }
    size_t start = pos_;
    while (!at_end() && text_[pos_] != ',' && !is_blank(text_[pos_]) && !at_line_end()) ++pos_;
    std::string text = text_.substr(start, pos_ - start);
    skip_blanks();
    if (!at_end() && text_[pos_] == ',')
        ++pos_;
    else if (at_line_end())
        consume_line_end();
    note_field(text, true);
    return text;
}

// An empty field also reads as 0, but it is not marked, because empty text is excluded here.
void DataFile::note_not_a_number(const std::string& text) {
    if (!trace_ || text.empty() || trace_->fields.empty()) return;
    trace_->fields.back().not_a_number = true;
    trace_->fields.back().text = text;
}

float DataFile::read_single() {
    // The line is taken before reading, so an error names the line where the field began, even for
    // a quoted field that spans lines.
    long long line = line_;
    std::string text = read_number_text();
    std::string normalized;
    if (!parse_data_number(text, normalized)) {
        note_not_a_number(text);
        return 0.0f;
    }
    float value = std::strtof(normalized.c_str(), nullptr);
    // A value past single range overflows to infinity and ends the run. For example, "1e39"
    // exceeds the single maximum of about 3.4e38.
    if (std::isinf(value))
        throw DataFileError(
            "データファイル " + std::to_string(line) + " 行目の数値 " + text + " が単精度の範囲を超えています", true);
    return value;
}

double DataFile::read_whole_number(double low, double high, const char* range_name) {
    long long line = line_;
    std::string text = read_number_text();
    std::string normalized;
    if (!parse_data_number(text, normalized)) {
        note_not_a_number(text);
        return 0.0;
    }
    // Rounds to a whole number in the current rounding mode, by default to nearest with ties to
    // even. So "2.5" gives 2 and "3.7" gives 4.
    double value = std::nearbyint(std::strtod(normalized.c_str(), nullptr));
    // The negated test also rejects an infinity from a double overflow, since infinity fails the
    // upper bound.
    if (!(value >= low && value <= high))
        throw DataFileError("データファイル " + std::to_string(line) + " 行目の数値 " + text + " が" + range_name +
                                "の範囲を超えています",
                            true);
    return value;
}

// The bounds are the exact int32 limits, so the cast never receives a value out of range.
int32_t DataFile::read_int32() { return static_cast<int32_t>(read_whole_number(-2147483648.0, 2147483647.0, "整数")); }

int16_t DataFile::read_int16() { return static_cast<int16_t>(read_whole_number(-32768.0, 32767.0, "16 ビット整数")); }

// Read as a text field, so quotes apply and a blank does not end it. "12 34" stays text and is not
// a number. Only when the whole text parses is `number` set, and a double overflow ends the run.
NumberOrText DataFile::read_number_or_text() {
    long long line = line_;
    NumberOrText value;
    value.text = read_text();
    std::string normalized;
    value.is_number = parse_data_number(value.text, normalized);
    if (value.is_number) {
        value.number = std::strtod(normalized.c_str(), nullptr);
        if (std::isinf(value.number))
            throw DataFileError("データファイル " + std::to_string(line) + " 行目の数値 " + value.text +
                                    " が倍精度の範囲を超えています",
                                true);
    }
    return value;
}

}  // namespace kanromo
