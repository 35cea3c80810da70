/*
 * Opens, writes to and closes the single report destination of a run. When `output_device` is
 * kReportFile, each line is encoded with append_cp932, ended with "\r\n" and written to the report
 * file; otherwise it goes to the printer with its leading spaces. open_report must come before the
 * line services, because write_line throws when the chosen destination is not held. A failed write
 * sets `failed` so that close_report does not raise a second error over the first.
 * `printed_since_page_break` ties line writes to report_new_page, so a page break is skipped when
 * nothing was printed since the last one.
 */
#include "core/model/report_channel.h"

#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/text/text_encoding.h"

namespace kanromo {

namespace {

// Every report failure becomes a RunError without add_stage, so the error exit logs only this
// text.
[[noreturn]] void report_failure(const std::string& what) { throw RunError(what); }

// A failure of the printer, with what the printing system answered.
[[noreturn]] void printer_failure(const Printer& printer, const std::string& what) {
    std::string answer = printer.failure_reason();
    // When the printing system gave no reason, the detail is the plain message; otherwise its
    // answer follows in full-width parentheses.
    report_failure(answer.empty() ? what : what + "（" + answer + "）");
}

// A count of zero or less gives the empty string, so a gap worked out below zero adds nothing:
// report_tab_line with column 0 asks for indent -1.
std::string spaces(long long n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

}  // namespace

void open_report(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    // The flag is set before either destination is tried, so close_report also runs after a failed
    // open; with nothing held it then does nothing.
    m.report_open = 1;
    if (m.output_device == kReportFile) {
        // A missing FileSystem service is treated the same as a failed create.
        ctx.report.file = ctx.services.files ? ctx.services.files->create_file(kReportFileName) : nullptr;
        if (!ctx.report.file) report_failure(std::string("結果ファイル「") + kReportFileName + "」を作れません");
        return;
    }
    ctx.report.printer = ctx.services.printers ? ctx.services.printers->default_printer() : nullptr;
    if (!ctx.report.printer) report_failure("プリンタがありません（通常使うプリンタが設定されていません）");
    ctx.report.printer->set_font("ＭＳ 明朝", 12);
    ctx.report.printer->set_page_setup(2, 45.0f, 120.0f, 0.0f, 0.0f);
    // A freshly opened printer has printed nothing, so a report_new_page right away sends no page
    // break.
    ctx.report.printed_since_page_break = false;
}

namespace {

// One whole line: `indent` spaces, then the text.
void write_line(RunContext& ctx, long long indent, std::string_view text) {
    ReportChannel& r = ctx.report;
    if (ctx.model.output_device == kReportFile) {
        if (!r.file) report_failure("結果ファイルが開かれていません");
        // The member buffer is cleared rather than replaced, so its capacity carries over to the
        // next line.
        std::string& bytes = r.line_bytes;
        bytes.clear();
        if (indent > 0) bytes.append(static_cast<size_t>(indent), ' ');
        append_cp932(bytes, text);
        bytes += "\r\n";
        if (!r.file->write(bytes)) {
            // The flag is set before throwing, so that the closing that follows stays silent about
            // its own failure.
            r.failed = true;
            report_failure(std::string("結果ファイル「") + kReportFileName + "」に書けません");
        }
        return;
    }
    if (!r.printer) report_failure("プリンタが開かれていません");
    if (!r.printer->print_line(spaces(indent) + std::string(text))) {
        r.failed = true;
        printer_failure(*r.printer, "プリンタに印刷できません");
    }
    // Only a successful printed line marks the page as used; the file branch has already returned,
    // because the file has no pages.
    r.printed_since_page_break = true;
}

}  // namespace

void report_line(RunContext& ctx, std::string_view text) { write_line(ctx, 0, text); }

void report_empty_line(RunContext& ctx) { report_line(ctx, ""); }

// Columns count from 1: column 1 gives no indent, column 10 gives 9 spaces.
void report_tab_line(RunContext& ctx, long long column, std::string_view text) { write_line(ctx, column - 1, text); }

void report_tab_line2(RunContext& ctx, std::string_view text1, long long column, std::string_view text2) {
    // Width is in cells, with full-width characters counting two. With column 10, a text1 of 6
    // cells gets 3 spaces and text2 starts in cell 10; a text1 of 9 cells gets none; a text1 of 10
    // cells makes two lines.
    long long used = cell_width(text1);
    if (used <= column - 1) {
        report_line(ctx, std::string(text1) + spaces(column - 1 - used) + std::string(text2));
    } else {
        report_line(ctx, text1);
        report_line(ctx, spaces(column - 1) + std::string(text2));
    }
}

void report_new_page(RunContext& ctx) {
    // The text file has no pages, so this returns before the printer is checked.
    if (ctx.model.output_device == kReportFile) return;
    ReportChannel& r = ctx.report;
    if (!r.printer) report_failure("プリンタが開かれていません");
    // A page break with nothing printed since the last one would only waste
    // a sheet.
    if (!r.printed_since_page_break) return;
    if (!r.printer->new_page()) printer_failure(*r.printer, "プリンタで改ページできません");
    r.printed_since_page_break = false;
}

void close_report(RunContext& ctx) {
    if (ctx.model.report_open != 1) return;
    ReportChannel& r = ctx.report;
    if (ctx.model.output_device == kReportFile) {
        if (r.file) {
            // Moving the pointer out leaves r.file empty, so the file is released even if its
            // close fails and a later call finds nothing to close.
            std::unique_ptr<ReportFile> file = std::move(r.file);
            // After a write failure a close failure is not reported; the write's error is the one
            // the run ends with.
            if (!file->close() && !r.failed)
                report_failure(std::string("結果ファイル「") + kReportFileName + "」を閉じられません");
        }
        return;
    }
    if (r.printer) {
        std::unique_ptr<Printer> printer = std::move(r.printer);
        if (!printer->end_document() && !r.failed) printer_failure(*printer, "プリンタの印刷を終えられません");
    }
}

void clear_line_buffer(RunContext& ctx) { ctx.line_buffer.clear(); }

}  // namespace kanromo
