/*
 * Copies the loop tables of the model into the flat arrays of CorrectionWork and writes them back.
 * The constructor loads the link counts and closed flags per loop, then every table pair through
 * pair_tables, then the lengths, marks every resistance as not yet evaluated, and last lets
 * link_pipes link the loops that share a pipe. store writes back the same pairs in the same order,
 * but not the lengths. Index 0 of the per-loop arrays and row 0 of the per-link arrays hold only
 * the zeros from assign, because loops are numbered from 1.
 */
#include "core/hydraulics/correction_work.h"

#include <limits>

#include "core/model/flag_values.h"

namespace kanromo {

namespace {

template <class Value, class Table>
void load_rows(std::vector<Value>& values, const Table& table, long long loops, long long stride) {
    // (loops + 1) × stride entries. For example, 2 loops with stride 4 give 12 entries: loop 1
    // sits at 4..7 and loop 2 at 8..11. Slot k = 0 of every row is copied as well.
    values.assign(static_cast<size_t>((loops + 1) * stride), Value{});
    for (long long g = 1; g <= loops; ++g)
        for (long long k = 0; k < stride; ++k) values[static_cast<size_t>(g * stride + k)] = table(k, g);
}

template <class Value, class Table>
void store_rows(const std::vector<Value>& values, Table& table, long long loops, long long stride) {
    // Writes back positions 0 to stride − 1 of loops 1..loops only, so row 0 never reaches the
    // table.
    for (long long g = 1; g <= loops; ++g)
        for (long long k = 0; k < stride; ++k) table(k, g) = values[static_cast<size_t>(g * stride + k)];
}

template <class Table>
void load_loops(std::vector<float>& values, const Table& table, long long loops) {
    // Entry 0 stays 0.0f, so that entry g belongs to loop g.
    values.assign(static_cast<size_t>(loops + 1), 0.0f);
    for (long long g = 1; g <= loops; ++g) values[static_cast<size_t>(g)] = table[g];
}

template <class Table>
void store_loops(const std::vector<float>& values, Table& table, long long loops) {
    for (long long g = 1; g <= loops; ++g) table[g] = values[static_cast<size_t>(g)];
}

// Hands every work array with its model table to `rows` (per loop link) or
// `loops` (per loop), in one order for loading and storing.
template <class Work, class Model, class Rows, class Loops>
void pair_tables(Work& w, Model& m, Rows rows, Loops loops) {
    loops(w.residual, m.loop_residual);
    loops(w.hq_sum, m.loop_hq_sum);
    loops(w.flow_correction, m.loop_flow_correction);
    rows(w.flow, m.loop_link_flow);
    rows(w.head_loss, m.loop_link_head_loss);
    // The two cumulative tables and link_hq come from the link-keyed tables rather than the
    // loop_link ones, but they use the same row layout.
    rows(w.head_loss_cum, m.link_head_loss_cum);
    rows(w.hq, m.link_hq);
    rows(w.hq_cum, m.link_hq_cum);
}

}  // namespace

CorrectionWork::CorrectionWork(const NetworkModel& m, const LinkIndex& index) : stride(index.link_stride) {
    const long long loops = m.loop_count;
    links.assign(static_cast<size_t>(loops + 1), 0);
    closed.assign(static_cast<size_t>(loops + 1), 0);
    for (long long g = 1; g <= loops; ++g) {
        links[static_cast<size_t>(g)] = links_of_loop(m, g);
        // Only kClosedLoop gives 1; any other value of loop_is_open counts as open.
        closed[static_cast<size_t>(g)] = m.loop_is_open[g] == kClosedLoop;
    }
    pair_tables(
        *this, m, [&](auto& values, const auto& table) { load_rows(values, table, loops, stride); },
        [&](auto& values, const auto& table) { load_loops(values, table, loops); });
    // Lengths are read only, so they are loaded outside pair_tables and store never writes them.
    load_rows(length, m.loop_link_length, loops, stride);
    // Sized from flow, so this line has to follow the loading; NaN means that link_resistance has
    // not yet evaluated the link.
    resistance.assign(flow.size(), std::numeric_limits<double>::quiet_NaN());
    // Runs last, because it needs links, closed and the size of flow.
    link_pipes(index);
}

void CorrectionWork::link_pipes(const LinkIndex& index) {
    const long long loops = static_cast<long long>(links.size()) - 1;
    earlier.assign(flow.size(), kNoLink);
    later_loop.assign(flow.size(), 0);
    fixed_route.assign(static_cast<size_t>(loops + 1), 0);
    // Every open loop starts as a fixed route and no closed loop ever is one.
    for (long long g = 1; g <= loops; ++g) fixed_route[static_cast<size_t>(g)] = !closed[static_cast<size_t>(g)];
    for_each_link([&](const LoopLink& l) {
        const size_t here = at(l.k, l.g);
        // earlier keeps the flat position of the other link, so the correction can read its flow
        // and head loss directly.
        if (const LinkRef e = index.earlier_same_pipe[here]) {
            earlier[here] = static_cast<int32_t>(at(e.link, e.loop));
            // The flows of a closed loop change in every iteration, so a route that takes values
            // from one of its links cannot be fixed.
            if (closed[static_cast<size_t>(e.loop)]) fixed_route[static_cast<size_t>(l.g)] = 0;
        }
        // Only the loop number is kept: apply subtracts that loop's flow correction.
        if (const LinkRef later = index.later_same_pipe[here]) later_loop[here] = later.loop;
    });
}

void CorrectionWork::store(NetworkModel& m) const {
    const long long loops = m.loop_count;
    pair_tables(
        *this, m, [&](const auto& values, auto& table) { store_rows(values, table, loops, stride); },
        [&](const auto& values, auto& table) { store_loops(values, table, loops); });
}

}  // namespace kanromo
