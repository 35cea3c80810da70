// The node connection section: one record of 15 fields per node up to the
// end record "E", echoed in pages of 32 lines; then the counts of the pipes
// (slots with a diameter) and of the slots with a length.

#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/model/section_comments.h"
#include "core/network/echo_page.h"
#include "core/network/link_slots.h"
#include "core/network/network_readers.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// A node name field equal to this ends the connection section.
const Text kEndMark = "E";

// The fields are read in blocks rather than slot by slot: the name, then all successor names, all
// diameters, all lengths and all kinds, then the in and out counts.
void read_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    DataFile& d = ctx.data;
    m.node_name[r] = d.read_text();
    for (long long k = 1; k <= kSlotsPerNode; ++k) m.successor_name(k, r) = d.read_text();
    for (long long k = 1; k <= kSlotsPerNode; ++k) m.link_diameter(k, r) = d.read_single();
    for (long long k = 1; k <= kSlotsPerNode; ++k) m.link_length(k, r) = d.read_single();
    for (long long k = 1; k <= kSlotsPerNode; ++k) m.link_kind(k, r) = d.read_single();
    m.node_in_count[r] = d.read_single();
    m.node_out_count[r] = d.read_single();
}

void echo_record(RunContext& ctx, long long r) {
    NetworkModel& m = ctx.model;
    // The header is written only when the line counter is 0, which marks the start of a page.
    if (m.echo_line_count == 0)
        log_line(ctx, "   節点   --後続点---      ---口径----    ---距離----    ---管種----   入  出 ");
    m.echo_line_count += 1;
    clear_line_buffer(ctx);
    std::string& line = ctx.line_buffer;
    line = "   " + pad_right(5, m.node_name[r]) + "  ";
    for (long long k = 1; k <= kSlotsPerNode; ++k) line += pad_right(5, m.successor_name(k, r));
    for (long long k = 1; k <= kSlotsPerNode; ++k) line += fmt_right("###0", m.link_diameter(k, r));
    line += "   ";
    for (long long k = 1; k <= kSlotsPerNode; ++k) line += fmt_right("###0", m.link_length(k, r));
    line += "   ";
    for (long long k = 1; k <= kSlotsPerNode; ++k) line += fmt_right("###0", m.link_kind(k, r));
    line += fmt_right("###0", m.node_in_count[r]);
    line += fmt_right("###0", m.node_out_count[r]);
    log_line(ctx, line);
    // The shared echo_line_count is passed so that the page break is decided across all records of
    // the section.
    break_full_echo_page(ctx, m.echo_line_count, 2);
}

// After the most records without the end record the next field must be
// "E": one more node would not fit the node tables.
void expect_end_after_last_record(RunContext& ctx) {
    // This field is read as text and compared with the end mark; any other value ends the run.
    Text next = ctx.data.read_text();
    if (next != kEndMark)
        throw RunError("節点が " + std::to_string(kMaxNodeRecords) + " を超えています（" +
                           std::to_string(kMaxNodeRecords) + " 件目の記録のあとに終わりの「E」がなく、「" + next +
                           "」が続いています）",
                       true);
}

// Pipes and lengths are counted separately: a slot with a diameter but no length counts only as a
// pipe, and the reverse counts only as a length.
void count_pipes(NetworkModel& m) {
    long long records = record_count(m);
    long long pipes = 0, lengths = 0;
    for (long long r = 1; r <= records; ++r) {
        for (long long k = 1; k <= kSlotsPerNode; ++k) {
            if (m.link_diameter(k, r) > 0) ++pipes;
            if (m.link_length(k, r) > 0) ++lengths;
        }
    }
    m.pipe_count = static_cast<float>(pipes);
    m.length_count = static_cast<float>(lengths);
}

}  // namespace

void read_node_connections(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    skip_section_comments(ctx, "節点接続");
    long long end_record = 0;
    // The end record is itself read in full and echoed before the loop stops.
    for (long long r = 1; r <= kMaxNodeRecords; ++r) {
        read_record(ctx, r);
        // Records are echoed for any non-zero check flag, while the blank line and the pause below
        // happen only when the flag is exactly 1.
        if (m.check_flag != 0) echo_record(ctx, r);
        if (m.node_name[r] == kEndMark) {
            end_record = r;
            break;
        }
    }
    // If no record within kMaxNodeRecords was named "E", the next field must be "E"; otherwise the
    // run stops.
    if (end_record == 0) expect_end_after_last_record(ctx);
    if (m.check_flag == 1) {
        log_empty_line(ctx);
        ask_continue(ctx);
    }
    // The end record is not a node: with "E" at record 5 there are 4 nodes, and without it all
    // kMaxNodeRecords records are nodes.
    m.node_count = static_cast<float>(end_record == 0 ? kMaxNodeRecords : end_record - 1);
    // Reset so that the next section's echo starts a new page.
    m.echo_line_count = 0;
    count_pipes(m);
}

}  // namespace kanromo
