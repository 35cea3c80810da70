#pragma once
// The report channel: the one destination of a run's reports, the text file
// "出力結果.txt" in the working directory (output device 1) or the printer
// (any other value). Every report line passes through here.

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
};

void open_report(RunContext& ctx);
void report_line(RunContext& ctx, std::string_view text);
void report_empty_line(RunContext& ctx);
void report_tab_line(RunContext& ctx, long long column, std::string_view text);
void report_tab_line2(RunContext& ctx, std::string_view text1, long long column, std::string_view text2);
void report_new_page(RunContext& ctx);
void close_report(RunContext& ctx);

// `line_buffer` becomes the empty text.
void clear_line_buffer(RunContext& ctx);

}  // namespace kanromo
