#pragma once
// The data file stream: the whole file decoded into text, read field by field
// with the field rules of the data file.
//
// - Fields are separated by commas and line ends (CR LF, or a lone LF or CR);
//   blanks (space, tab) in front of a field are skipped.
// - A field that begins with a double quote runs to the next double quote
//   (commas and line ends belong to it; without a closing quote it runs to the
//   end of the file); what follows up to the next comma or line end is
//   ignored. An unquoted text field runs to the next comma or line end and
//   loses its trailing blanks.
// - A number field ends at a comma, a blank or a line end; blanks after it
//   and one comma or line end that follows them belong to the same separator.
//   Its whole text must be a number (sign, digits with an optional point,
//   optional exponent E/e/D/d), otherwise it reads as 0; an empty field is 0.
// - Reaching the end of the file where a field should start (nothing but
//   blanks left) is an error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/field_trace.h"
#include "core/model/network_model.h"

namespace kanromo {

// The largest data file a run reads: 16 MB, far above any real network (a
// network of 400 nodes over many days takes well under 1 MB). A file system
// reads at most one byte more; a longer file (or a device or a pipe that
// never ends) ends the run at once.
inline constexpr size_t kMaxDataFileBytes = 16u << 20;

// The detail of a data file beyond that limit.
std::string data_file_too_large(const std::string& path);

class DataFile {
public:
    void open(std::string text);
    void close();
    bool is_open() const { return open_; }

    Text read_text();
    float read_single();
    int32_t read_int32();
    int16_t read_int16();
    NumberOrText read_number_or_text();

    // Line of the file at the current position, counted from 1.
    long long line_number() const { return line_; }
    // Line where the last field read began; 0 before the first.
    long long last_field_line() const { return field_line_; }

    // Records every field read from here on in `trace` (nullptr: none).
    void trace_fields(FieldTrace* trace) { trace_ = trace; }
    FieldTrace* field_trace() const { return trace_; }

private:
    void skip_blanks();
    bool at_end() const { return pos_ >= text_.size(); }
    bool at_line_end() const;
    void consume_line_end();
    void expect_field();
    Text read_quoted();
    void skip_rest_of_field();
    void note_field(const std::string& text, bool number);
    void note_not_a_number(const std::string& text);
    std::string read_number_text();
    double read_whole_number(double low, double high, const char* range_name);

    std::string text_;
    size_t pos_ = 0;
    long long line_ = 1;
    long long field_line_ = 0;
    bool open_ = false;
    FieldTrace* trace_ = nullptr;
};

// Parses the whole text as a number of the data file; false when it is not
// one (the empty text is not a number either).
bool parse_data_number(std::string_view text, std::string& normalized);

}  // namespace kanromo
