// The diameter study table of a design-pass case: every pipe with the
// diameter the design pass gave it and the effective head at its downstream
// node, four pipes side by side, 34 rows (136 pipes) to a page.

#include "core/model/report_channel.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/page_title.h"
#include "core/reports/report_stages.h"
#include "core/reports/row_pages.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

constexpr long long kPipesPerPage = 136;
constexpr long long kGroupsPerRow = 4;

constexpr const char* kTitle =
    "                                      ********** 口　径　検　討　用 ********** 事業名 : ";
constexpr const char* kColumnHeader =
    "       節    点      口径     水頭     節    点      口径     水頭     節    点      口径     水頭"
    "     節    点      口径     水頭";

const NumberMask kDiameterMask("####0");
const NumberMask kHeadMask("###0.#0");

// One pipe: its two node names, diameter (mm) and effective head (m); the
// first group of a row is led by 7 spaces, the others by 5.
void append_pipe_group(RunContext& ctx, long long e, bool first) {
    const NetworkModel& m = ctx.model;
    std::string& line = ctx.line_buffer;
    line += first ? "       " : "     ";
    append_pad_right(line, 5, m.pipe_summary_from[e]);
    line += "  ";
    append_pad_right(line, 5, m.pipe_summary_to[e]);
    line += " ";
    append_right(line, kDiameterMask, m.pipe_summary_diameter[e]);
    line += "  ";
    append_right(line, kHeadMask, m.pipe_summary_head[e]);
}

}  // namespace

void print_diameter_study_table(RunContext& ctx) {
    StageScope stage(ctx, "口径検討用の表");
    NetworkModel& m = ctx.model;
    long long pipes = whole_count(m.pipe_count, "pipe_count");
    m.page_line_count = 0;
    RowPageFrame frame;
    frame.entries_per_page = kPipesPerPage;
    frame.closing_empty_line = true;
    frame.write_header = [&] { write_ruled_page_header(ctx, kTitle, 90, rule_line(6, 125), {kColumnHeader}); };
    frame.write_row = [&](long long e) {
        clear_line_buffer(ctx);
        for (long long group = 0; group < kGroupsPerRow; ++group) {
            long long pipe = e + kRowsPerPage * group;
            if (pipe > pipes) break;
            append_pipe_group(ctx, pipe, group == 0);
        }
        report_line(ctx, ctx.line_buffer);
    };
    print_row_pages(ctx, pipes, frame);
}

}  // namespace kanromo
