// Flow accumulation: the outflows of the nodes carried up the network from
// the far ends towards node 1, sweep after sweep, as the flows of a tree
// whose upstream pipes share a node's flow by fixed fractions.

#include <string>
#include <vector>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/stages.h"
#include "core/model/capacities.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/network/link_index.h"
#include "core/text/field_format.h"

namespace kanromo {

namespace {

// The through flow of node 1 before the first sweep: a total outflow of
// about this much or less needs no sweep.
constexpr float kStartingThroughFlow = 0.0001f;

// The sweeps end when the flow reaching node 1's downstream pipes comes
// within this much (m3/s) of the total outflow.
constexpr double kSettledMargin = 0.00001;

// Sets the upstream flows of node i by the first rule of the split table
// that matches its out and in counts (no rule: nothing changes). Every value
// is computed in double and stored in single; u3 comes from the stored u1.
void split_upstream_flows(NetworkModel& m, long long i) {
    const double q = m.node_outflow[i];
    const float out = m.node_out_count[i];
    const float in = m.node_in_count[i];
    const double d1 = m.down_pipe_flow(1, i), d2 = m.down_pipe_flow(2, i), d3 = m.down_pipe_flow(3, i);
    auto where = [&] { return node_text(m, i); };
    auto store = [&](long long entry, double value) {
        m.up_pipe_flow(entry, i) = store_single(value, "上流管の流量", where);
    };
    auto three_way = [&](double total) {
        store(1, 0.3 * total);
        store(2, m.up_pipe_flow(1, i));
        store(3, total - 2 * static_cast<double>(m.up_pipe_flow(1, i)));
    };
    auto two_way = [&](double total) {
        store(1, total / 2);
        store(2, m.up_pipe_flow(1, i));
    };
    if (out == 0) {
        if (in == 1) {
            store(1, q);
        } else if (in == 2) {
            two_way(q);
        } else if (in == 3) {
            three_way(q);
        } else if (in == 4) {
            throw RunError(where() + " に入る管が 4 本あります（節点に入る管は 3 本まで）", true);
        }
    } else if (out == 1 && d1 != 0) {
        if (in == 1) {
            store(1, q + d1);
        } else if (in == 2) {
            two_way(q + d1);
        } else if (in == 3) {
            three_way(q + d1);
        }
    } else if (out == 2 && d1 != 0 && d2 != 0) {
        if (in == 1) {
            store(1, q + d1 + d2);
        } else if (in == 2) {
            two_way(q + d1 + d2);
        }
    } else if (out == 3 && in == 1 && d1 != 0 && d2 != 0 && d3 != 0) {
        store(1, q + d1 + d2 + d3);
    }
}

void progress_line(RunContext& ctx, long long i) {
    const NetworkModel& m = ctx.model;
    std::string line = "計算回数 =" + fmt_right("##0", m.accumulation_sweep_count) + "    TOTAL Q =";
    if (m.flow_option == 1) {
        line += fmt_right("#####0.#0", m.total_outflow * 1000) + "    節点 " + pad_right(6, m.data_node_name[i]) +
                "の流出量 = " +
                fmt_right("######0.#0", static_cast<float>(static_cast<double>(m.node_through_flow[i]) * 1000));
    } else {
        line += fmt_right("#####0.#0", m.total_outflow) + "    節点 " + pad_right(6, m.data_node_name[i]) +
                "の流出量 = " + fmt_right("####0.#0", m.node_through_flow[i]);
    }
    log_line(ctx, line);
}

// The sweeps never settle: name the nodes whose downstream pipes never
// received a flow.
[[noreturn]] void fail_unsettled(const NetworkModel& m, long long nodes) {
    std::string waiting;
    for (long long i = 1; i <= nodes; ++i) {
        for (long long s = 1; s <= kSlotsPerNode && s <= m.node_out_count[i]; ++s) {
            if (m.down_pipe_flow(s, i) == 0) {
                waiting += (waiting.empty() ? "" : ", ") + m.data_node_name[i];
                break;
            }
        }
    }
    std::string detail = "流量の集計が " + std::to_string(static_cast<long long>(m.accumulation_sweep_count)) +
                         " 回の計算でも節点 1 に届きません";
    if (!waiting.empty())
        detail += "（下流の管に流量が届かない節点: " + waiting +
                  "。入・出の管の数に集計の規則がない節点か、上流の節点より前に書かれた節点がないか確かめてください）";
    else
        detail += "（節点 1 自身に流出量があるか、節点 1 に入る流量が合計と合いません）";
    throw RunError(detail, true);
}

}  // namespace

void accumulate_flows(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "流量の集計"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    long long nodes = table_index(m.node_count, "node_count");
    // Node 1 is where the water enters; without it there is nothing to carry.
    if (nodes < 1) throw RunError("節点がありません（節点接続の節の最初のレコードが「E」です）", true);
    for (long long i = 1; i <= nodes; ++i) m.total_outflow += m.node_outflow[i];
    checked_double(m.total_outflow, "流出量の合計", "");
    m.node_through_flow[1] = kStartingThroughFlow;
    m.accumulation_sweep_count = 0;
    while (static_cast<float>(m.total_outflow - kSettledMargin) > m.node_through_flow[1]) {
        if (m.accumulation_sweep_count >= m.node_count + 2) fail_unsettled(m, nodes);
        for (long long i = nodes; i >= 1; --i) {
            split_upstream_flows(m, i);
            for (long long e = 1; e <= m.node_in_count[i]; ++e) {
                for (const SlotRef& s : index.used_slots_of_pipe.of(number_key(m.node_upstream_pipe(e, i))))
                    m.down_pipe_flow(s.slot, s.node) = m.up_pipe_flow(e, i);
            }
            m.node_through_flow[i] = store_single(
                static_cast<double>(m.down_pipe_flow(1, i)) + m.down_pipe_flow(2, i) + m.down_pipe_flow(3, i),
                "通過流量", [&] { return node_text(m, i); });
            if (i == nodes) m.accumulation_sweep_count += 1;
            if (m.progress_flag != 0) progress_line(ctx, i);
        }
    }
}

}  // namespace kanromo
