/*
 * Skips the comment lines that open a data-file section, up to its "*" marker, and turns a read
 * failure into a DataFileError naming the line where the search began.
 */
#include "core/model/section_comments.h"

#include "core/model/run_context.h"
#include "core/model/run_error.h"

namespace kanromo {

void skip_section_comments(RunContext& ctx, std::string_view section) {
    begin_section(ctx, std::string(section) + "の節");
    long long first_line = ctx.data.line_number();
    try {
        // The loop consumes the marker itself, so reading resumes just after "*".
        while (ctx.data.read_text() != "*") {
        }
    } catch (const RunError&) {
        throw DataFileError("データファイル " + std::to_string(first_line) +
                                " 行目から区切りの「*」を探しましたが、見つからないままファイルが終わりました",
                            true);
    }
    // When fields are traced, the section is recorded with the line of its marker and the count of
    // fields read so far.
    if (FieldTrace* trace = ctx.data.field_trace())
        trace->sections.push_back({std::string(section), ctx.data.last_field_line(), trace->fields.size()});
}

}  // namespace kanromo
