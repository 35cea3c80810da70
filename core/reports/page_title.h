#pragma once
// The top of every report page: five empty lines, the title line (the
// report's title literal, ending in "事業名" and a colon, followed by the
// project title) and the case line (spaces followed by the name of the case
// being printed).

#include <initializer_list>
#include <string>
#include <string_view>

namespace kanromo {

struct RunContext;

void write_page_title(RunContext& ctx, std::string_view title, int case_indent);

// The same, with `page_text` starting in cell `page_column` of the title line
// (on the next line when the title already reaches that cell).
void write_page_title(RunContext& ctx, std::string_view title, int case_indent, long long page_column,
                      std::string_view page_text);

// The page title, then the column lines between two equal rules.
void write_ruled_page_header(RunContext& ctx, std::string_view title, int case_indent, const std::string& rule,
                             std::initializer_list<std::string_view> column_lines);

// A rule of asterisks after `indent` spaces.
std::string rule_line(int indent, int asterisks);

}  // namespace kanromo
