#pragma once
// The report channel: the one destination of a run's reports, the text file
// "出力結果.txt" in the working directory (`output_device` kReportFile) or
// the printer (any other value). Every report line passes through here.

#include <memory>
#include <string>
#include <string_view>

#include "core/model/services.h"

namespace kanromo {

struct RunContext;

inline constexpr const char* kReportFileName = "出力結果.txt";

// The open channel: one of the two destinations.
struct ReportChannel {
    std::unique_ptr<ReportFile> file;
    std::unique_ptr<Printer> printer;
    bool printed_since_page_break = false;
    // A line could not be written: the run ends through the error exit with
    // that detail, and the closing that follows reports nothing more.
    bool failed = false;
    // The bytes of the line being written to the file, kept from line to
    // line so that a line costs no allocation.
    std::string line_bytes;
};

// Opens the destination chosen by `output_device`.
void open_report(RunContext& ctx);

// Each of the line services writes one whole line. Columns count cells from
// 1; a full-width character takes two cells.
void report_line(RunContext& ctx, std::string_view text);
void report_empty_line(RunContext& ctx);
// One line with `text` starting in cell `column`.
void report_tab_line(RunContext& ctx, long long column, std::string_view text);
// Two texts on one line: `text1`, then blanks, then `text2` starting in cell
// `column` (a title with the page number at the right). When `text1` already
// reaches that cell it takes the line alone and `text2` starts in cell
// `column` of the next line.
void report_tab_line2(RunContext& ctx, std::string_view text1, long long column, std::string_view text2);

// A new printed page; nothing for the text file.
void report_new_page(RunContext& ctx);
// Closes the channel if it is open.
void close_report(RunContext& ctx);

// `line_buffer` becomes the empty text.
void clear_line_buffer(RunContext& ctx);

}  // namespace kanromo
