// The connection check: every loop link must be joined by a pipe of the
// connection records, written in either direction in a used slot. Missing
// pipes are reported and the run goes on; every 20 of them the user is asked
// whether to continue, with or without the report lines.

#include <algorithm>

#include "core/model/run_context.h"
#include "core/network/link_ends_index.h"
#include "core/network/link_slots.h"
#include "core/network/loop_link_walk.h"
#include "core/network/loop_list_steps.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

constexpr double kMessagesPerPrompt = 20;

// The record at which a scan of the used slots, record by record, finds a
// pipe between the two nodes; 0 when there is none.
long long first_joining_record(const LinkEndsIndex& index, const Text& from, const Text& to) {
    SlotPosition forward = index.first(from, to);
    SlotPosition backward = index.first(to, from);
    if (!forward.found()) return backward.record;
    if (!backward.found()) return forward.record;
    return std::min(forward.record, backward.record);
}

void report_missing_link(RunContext& ctx, const Text& from, const Text& to) {
    NetworkModel& m = ctx.model;
    if (m.check_flag == 1)
        log_line(ctx, "      " + pad_right(6, from) + "  -     " + pad_right(6, to) + "  の接続管路は有りません");
    m.connection_message_count = static_cast<float>(static_cast<double>(m.connection_message_count) + 1.0);
    if (static_cast<double>(m.connection_message_count) == kMessagesPerPrompt) {
        ask_continue(ctx);
        m.connection_message_count = 0;
    }
}

}  // namespace

void check_loop_connections(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    long long records = record_count(m);
    // A record with more used slots than a node has ends the scan that reaches it.
    long long overfull = first_record_beyond_three_slots(m);
    LinkEndsIndex index(m.data_node_name, m.successor_name, records,
                        [&m](long long r) { return std::min(used_slot_count(m, r), kSlotsPerNode); });
    for_each_loop_link(m, [&](const LoopLink& l) {
        const Text& from = m.loop_link_from(l.k, l.g);
        const Text& to = m.loop_link_to(l.k, l.g);
        long long joined = first_joining_record(index, from, to);
        if (overfull != 0 && (joined == 0 || joined > overfull)) throw_beyond_three_slots(m, overfull);
        if (joined == 0) report_missing_link(ctx, from, to);
    });
    if (m.check_flag != 1) return;
    log_line(ctx, "   節点の記入は正常でした ");
    log_empty_line(ctx);
    log_empty_line(ctx);
    ask_continue(ctx);
}

}  // namespace kanromo
