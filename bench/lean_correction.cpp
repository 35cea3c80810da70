/*
 * Records each call of the program's loop correction and replays it with a stripped-down kernel,
 * then compares the results bit for bit. For each call, CorrectionRecorder's correction_started
 * copies the starting model tables and the shared-pipe links into a new CorrectionCall, and
 * correction_ended adds the iteration count and final tables to that same entry.
 * run_lean_correction replays one recorded call into a LeanWork, whose vectors are reassigned on
 * every run, and lean_results_match then checks that work against the recorded end tables.
 */
#include "bench/lean_correction.h"

#include <cmath>
#include <cstring>

#include "core/hydraulics/hazen_williams.h"
#include "core/model/flag_values.h"
#include "core/model/network_model.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo::bench {

namespace {

// Flattens a model table to g × stride + k, calling table(k, g) for loops 1..loops and every k
// below stride; row 0 keeps Value{}. With 2 loops and stride 4 the vector has 12 entries, and
// entries 4 to 11 are filled.
template <class Value, class Table>
std::vector<Value> rows(const Table& table, long long loops, long long stride) {
    std::vector<Value> values(static_cast<size_t>((loops + 1) * stride), Value{});
    for (long long g = 1; g <= loops; ++g)
        for (long long k = 0; k < stride; ++k) values[static_cast<size_t>(g * stride + k)] = table(k, g);
    return values;
}

// The head losses of loop g and their single-precision running sum.
float loop_head_losses(const CorrectionCall& c, LeanWork& w, long long g, long long& evaluations) {
    const size_t base = static_cast<size_t>(g * c.stride);
    const long long links = c.links[static_cast<size_t>(g)];
    float cum = 0;
    for (long long k = 1; k <= links; ++k) {
        const size_t at = base + static_cast<size_t>(k);
        double h;
        // A link on a pipe that an earlier loop already walked takes the negated head loss and
        // flow of that link, so each shared pipe is computed once; this relies on the walk over
        // loops having set that link already.
        if (c.earlier[at] >= 0) {
            const size_t e = static_cast<size_t>(c.earlier[at]);
            h = -w.head_loss[e];
            w.flow[at] = -w.flow[e];
        } else {
            const double q = w.flow[at];
            h = hazen_williams::head_loss(w.resistance[at], q, static_cast<double>(c.length[at]));
            // The head loss takes the sign of the flow; only links computed here count as
            // evaluations.
            if (q < 0) h = -h;
            ++evaluations;
        }
        w.head_loss[at] = h;
        // The sum is formed in double and rounded to float at each step, giving the
        // single-precision running sum that is compared with the program's.
        cum = static_cast<float>(h + cum);
        w.head_loss_cum[at] = cum;
    }
    return cum;
}

// An open route that takes no head loss from a pipe of a closed loop.
bool fixed_route(const CorrectionCall& c, long long g) {
    // A closed loop is never fixed, and neither is an open route whose links repeat a pipe first
    // walked by a closed loop, since those flows change each iteration.
    if (c.closed[static_cast<size_t>(g)]) return false;
    for (long long k = 1; k <= c.links[static_cast<size_t>(g)]; ++k) {
        const int32_t e = c.earlier[static_cast<size_t>(g * c.stride + k)];
        if (e >= 0 && c.closed[static_cast<size_t>(e / c.stride)]) return false;
    }
    return true;
}

}  // namespace

// Captures the model at the start of a call: the link count, closed flag and starting correction
// of each loop, the flattened link tables, and the position links between shared pipes. Each call
// appends one entry.
void CorrectionRecorder::correction_started(const NetworkModel& m) {
    CorrectionCall c;
    const LinkIndex index = build_link_index(m);
    const long long loops = m.loop_count;
    c.stride = index.link_stride;
    c.links.assign(static_cast<size_t>(loops + 1), 0);
    c.closed.assign(static_cast<size_t>(loops + 1), 0);
    c.flow_correction.assign(static_cast<size_t>(loops + 1), 0);
    for (long long g = 1; g <= loops; ++g) {
        c.links[static_cast<size_t>(g)] = links_of_loop(m, g);
        c.closed[static_cast<size_t>(g)] = m.loop_is_open[g] == kClosedLoop;
        c.flow_correction[static_cast<size_t>(g)] = m.loop_flow_correction[g];
    }
    c.flow = rows<double>(m.loop_link_flow, loops, c.stride);
    c.length = rows<float>(m.loop_link_length, loops, c.stride);
    c.c_value = rows<float>(m.loop_link_c_value, loops, c.stride);
    c.diameter = rows<float>(m.loop_link_diameter, loops, c.stride);
    // -1 and 0 mean there is no earlier or later loop on the pipe.
    c.earlier.assign(c.flow.size(), -1);
    c.later_loop.assign(c.flow.size(), 0);
    for (size_t at = 0; at < c.flow.size(); ++at) {
        if (const LinkRef e = index.earlier_same_pipe[at])
            c.earlier[at] = static_cast<int32_t>(index.position(e.link, e.loop));
        if (const LinkRef l = index.later_same_pipe[at]) c.later_loop[at] = l.loop;
    }
    c.fixed_route.assign(static_cast<size_t>(loops + 1), 0);
    for (long long g = 1; g <= loops; ++g) c.fixed_route[static_cast<size_t>(g)] = fixed_route(c, g);
    calls.push_back(std::move(c));
}

// Completes the entry appended by the last correction_started, so it must follow that call.
void CorrectionRecorder::correction_ended(const NetworkModel& m, long long iterations) {
    CorrectionCall& c = calls.back();
    const long long loops = m.loop_count;
    c.iterations = iterations;
    c.end_flow = rows<double>(m.loop_link_flow, loops, c.stride);
    c.end_head_loss = rows<double>(m.loop_link_head_loss, loops, c.stride);
    c.end_head_loss_cum = rows<float>(m.link_head_loss_cum, loops, c.stride);
    c.end_hq = rows<float>(m.link_hq, loops, c.stride);
    c.end_hq_cum = rows<float>(m.link_hq_cum, loops, c.stride);
}

// Every work vector is reassigned to this call's sizes, so one LeanWork serves calls of any size;
// flows and corrections start from the recorded values.
long long run_lean_correction(const CorrectionCall& c, LeanWork& w) {
    const long long loops = static_cast<long long>(c.links.size()) - 1;
    const size_t size = c.flow.size();
    w.flow.assign(c.flow.begin(), c.flow.end());
    w.head_loss.assign(size, 0.0);
    w.head_loss_cum.assign(size, 0.0f);
    w.hq.assign(size, 0.0f);
    w.hq_cum.assign(size, 0.0f);
    w.resistance.assign(size, 0.0);
    w.residual.assign(static_cast<size_t>(loops + 1), 0.0f);
    w.flow_correction.assign(c.flow_correction.begin(), c.flow_correction.end());
    long long evaluations = 0;
    // With no iterations nothing is computed and the count is 0; lean_results_match accepts such a
    // call without comparing anything.
    if (c.iterations == 0) return 0;

    // Once per call: the resistance of every pipe, the head losses of the
    // routes that do not change.
    for (long long g = 1; g <= loops; ++g) {
        for (long long k = 1; k <= c.links[static_cast<size_t>(g)]; ++k) {
            const size_t at = static_cast<size_t>(g * c.stride + k);
            // Only a pipe's first link gets a resistance, because repeated links copy their head
            // loss.
            if (c.earlier[at] < 0) w.resistance[at] = hazen_williams::resistance_of(c.c_value[at], c.diameter[at]);
        }
    }
    // Open routes whose flows never change get their head losses once, before the iterations.
    for (long long g = 1; g <= loops; ++g)
        if (c.fixed_route[static_cast<size_t>(g)]) loop_head_losses(c, w, g, evaluations);

    for (long long i = 0; i < c.iterations; ++i) {
        for (long long g = 1; g <= loops; ++g) {
            if (c.fixed_route[static_cast<size_t>(g)]) continue;
            const float cum = loop_head_losses(c, w, g, evaluations);
            w.residual[static_cast<size_t>(g)] = std::fabs(cum);
        }
        for (long long g = 1; g <= loops; ++g) {
            // Each closed loop gets the Hardy-Cross correction −Σh / (n·Σh/Q), where n is
            // kFlowExponent.
            if (!c.closed[static_cast<size_t>(g)]) continue;
            const size_t base = static_cast<size_t>(g * c.stride);
            const long long links = c.links[static_cast<size_t>(g)];
            float cum = 0;
            for (long long k = 1; k <= links; ++k) {
                const size_t at = base + static_cast<size_t>(k);
                // h/Q is scaled down by 1000 here and the correction is divided by 1000 again
                // below; the two factors cancel in exact arithmetic, but they set the float
                // roundings.
                const float hq = static_cast<float>(w.head_loss[at] / w.flow[at] / 1000);
                w.hq[at] = hq;
                cum = static_cast<float>(static_cast<double>(hq) + cum);
                w.hq_cum[at] = cum;
            }
            // Σh is the last running sum, at base + links. With Σh = 0.2 and a scaled Σh/Q of
            // 0.00005, this gives −0.2/(n × 0.00005)/1000 = −4/n.
            w.flow_correction[static_cast<size_t>(g)] =
                static_cast<float>(-static_cast<double>(w.head_loss_cum[base + static_cast<size_t>(links)]) /
                                   (hazen_williams::kFlowExponent * cum) / 1000);
        }
        // Flows change only after every loop's correction is computed, so all corrections use the
        // same iteration's head losses.
        for (long long g = 1; g <= loops; ++g) {
            if (!c.closed[static_cast<size_t>(g)]) continue;
            const size_t base = static_cast<size_t>(g * c.stride);
            const float own = w.flow_correction[static_cast<size_t>(g)];
            for (long long k = 1; k <= c.links[static_cast<size_t>(g)]; ++k) {
                const size_t at = base + static_cast<size_t>(k);
                // A repeated link copies the negated, already updated flow of its earlier link; a
                // first link shared with a later loop gains its own correction minus that loop's;
                // any other link gains its own correction.
                if (c.earlier[at] >= 0)
                    w.flow[at] = -w.flow[static_cast<size_t>(c.earlier[at])];
                else if (c.later_loop[at] != 0)
                    w.flow[at] = w.flow[at] + own - w.flow_correction[static_cast<size_t>(c.later_loop[at])];
                else
                    w.flow[at] = w.flow[at] + own;
            }
        }
    }
    return evaluations;
}

bool lean_results_match(const CorrectionCall& c, const LeanWork& w, std::string& what) {
    // Compares raw bytes, so 0.0 and -0.0 count as different, and a NaN matches an identical NaN.
    auto same = [](const auto& a, const auto& b, size_t at) { return std::memcmp(&a[at], &b[at], sizeof a[at]) == 0; };
    const long long loops = static_cast<long long>(c.links.size()) - 1;
    if (c.iterations == 0) return true;
    for (long long g = 1; g <= loops; ++g) {
        for (long long k = 1; k <= c.links[static_cast<size_t>(g)]; ++k) {
            const size_t at = static_cast<size_t>(g * c.stride + k);
            const char* name = nullptr;
            // A later mismatch overwrites the name, so `what` names the last differing table of
            // the first differing link; h/Q is compared only for closed loops, the only ones the
            // kernel fills.
            if (!same(w.flow, c.end_flow, at)) name = "flow";
            if (!same(w.head_loss, c.end_head_loss, at)) name = "head loss";
            if (!same(w.head_loss_cum, c.end_head_loss_cum, at)) name = "running sum of head losses";
            if (c.closed[static_cast<size_t>(g)] && !same(w.hq, c.end_hq, at)) name = "h/Q";
            if (c.closed[static_cast<size_t>(g)] && !same(w.hq_cum, c.end_hq_cum, at)) name = "running sum of h/Q";
            if (name) {
                what = std::string(name) + " of link " + std::to_string(k) + " of loop " + std::to_string(g);
                return false;
            }
        }
    }
    return true;
}

}  // namespace kanromo::bench
