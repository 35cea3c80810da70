/*
 * Builds the page top shared by the reports from the model's project title and the name of the
 * current case. The ruled header adds two copies of one rule around the column lines.
 */
#include "core/reports/page_title.h"

#include "core/model/report_channel.h"
#include "core/model/run_context.h"

namespace kanromo {

namespace {

void write_top_margin(RunContext& ctx) {
    for (int i = 0; i < 5; ++i) report_empty_line(ctx);
}

void write_case_line(RunContext& ctx, int case_indent) {
    NetworkModel& m = ctx.model;
    // case_name is indexed by current_case, so the case being printed must already be set when any
    // page header is written.
    report_line(ctx, std::string(static_cast<size_t>(case_indent), ' ') + m.case_name[m.current_case]);
}

}  // namespace

void write_page_title(RunContext& ctx, std::string_view title, int case_indent) {
    write_top_margin(ctx);
    report_line(ctx, std::string(title) + ctx.model.project_title);
    write_case_line(ctx, case_indent);
}

void write_page_title(RunContext& ctx, std::string_view title, int case_indent, long long page_column,
                      std::string_view page_text) {
    write_top_margin(ctx);
    // The title and the page text share one line here. report_tab_line2 places the page text at
    // page_column.
    report_tab_line2(ctx, std::string(title) + ctx.model.project_title, page_column, page_text);
    write_case_line(ctx, case_indent);
}

void write_ruled_page_header(RunContext& ctx, std::string_view title, int case_indent, const std::string& rule,
                             std::initializer_list<std::string_view> column_lines) {
    write_page_title(ctx, title, case_indent);
    report_line(ctx, rule);
    for (std::string_view line : column_lines) report_line(ctx, line);
    report_line(ctx, rule);
}

std::string rule_line(int indent, int asterisks) {
    return std::string(static_cast<size_t>(indent), ' ') + std::string(static_cast<size_t>(asterisks), '*');
}

}  // namespace kanromo
