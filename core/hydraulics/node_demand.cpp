// Node demand of a case: every node's outflow from its area, soil and the
// period the case falls in (or from its given flow), plus miscellaneous
// water, replaced by a sub-source's inflow; then the flow accumulation.

#include <cmath>
#include <unordered_map>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/stages.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"

namespace kanromo {

namespace {

// A node's outflow is never exactly 0: the flow accumulation takes a
// downstream flow of 0 for one that has not arrived yet.
constexpr float kLeastOutflow = 1E-12f;

// Gross demand in m3/s of a requirement r (mm/day) on an area a (m2),
// rounded half up to 0.01 L/s.
double demand_q(const NetworkModel& m, float r, float a, long long node) {
    auto where = [&] { return node_text(m, node); };
    double net = static_cast<double>(r) * static_cast<double>(a) / 86400;
    double gross = checked_divide(net, static_cast<double>(m.irrigation_efficiency), "散水効率で割った需要量", where);
    return std::floor(gross * 100 + 0.5) / 100000;
}

void set_outflow(NetworkModel& m, long long i, double value, Table1<double>& part) {
    m.node_outflow[i] = store_single(value, "流出量", [&] { return node_text(m, i); });
    part[i] = static_cast<double>(m.node_outflow[i]);
}

// The soil whose rules a node can match: only its own soil number, when it
// is one of the soils; 0 otherwise.
long long rule_soil(const NetworkModel& m, long long i) {
    float soil = m.node_soil[i];
    if (!(soil >= 1 && soil <= m.soil_count) || std::floor(soil) != soil) return 0;
    return static_cast<long long>(soil);
}

// The ordinary requirement in case 1, the management requirement in the
// other cases (with the management flag 1 only before the puddling day).
void ordinary_or_management_demand(NetworkModel& m, long long i, long long k) {
    long long j = rule_soil(m, i);
    if (j == 0) return;
    if (k == 1) {
        set_outflow(m, i, demand_q(m, m.soil_ordinary_depth[j], m.node_area[i], i), m.demand_normal);
    } else if (m.management_water_flag != 1 || m.node_days[i] < k) {
        set_outflow(m, i, demand_q(m, m.soil_management_depth[j], m.node_area[i], i), m.demand_management);
    }
}

// The puddling requirement on the node's puddling day.
void puddling_demand(NetworkModel& m, long long i, long long k) {
    long long j = rule_soil(m, i);
    if (j != 0 && m.node_days[i] == k)
        set_outflow(m, i, demand_q(m, m.soil_puddling_depth[j], m.node_area[i], i), m.demand_puddling);
}

}  // namespace

void build_node_demand(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "節点需要量の計算"));
    NetworkModel& m = ctx.model;
    long long k = m.current_case;
    long long nodes = table_index(m.node_count, "node_count");
    for (Table1<double>* t :
         {&m.demand_normal, &m.demand_management, &m.demand_puddling, &m.demand_misc, &m.demand_given})
        t->create(nodes);
    for (long long i = 1; i <= nodes; ++i) m.node_outflow[i] = 0;

    if (m.flow_option == 1) {
        for (long long i = 1; i <= nodes; ++i)
            set_outflow(m, i, static_cast<double>(m.node_given_flow(k, i)) / 1000, m.demand_given);
    } else {
        // Two passes over the nodes, as the rules are taken: the first
        // node a fault stops at is the one named.
        for (long long i = 1; i <= nodes; ++i) ordinary_or_management_demand(m, i, k);
        if (k != 1)
            for (long long i = 1; i <= nodes; ++i) puddling_demand(m, i, k);
    }

    if (m.misc_kind_count != 0) {
        for (long long i = 1; i <= nodes; ++i) {
            double misc = std::floor(static_cast<double>(m.node_misc_water[i]) / 86400 * 100000 + 0.5) / 100000;
            m.node_outflow[i] =
                store_single(misc + static_cast<double>(m.node_outflow[i]), "流出量", [&] { return node_text(m, i); });
            m.demand_misc[i] = misc;
        }
    }

    // A sub-source replaces the node's whole outflow by its inflow; the last
    // sub-source naming the node wins.
    std::unordered_map<std::string, long long> last_source;
    for (long long s = 1; s <= m.sub_source_count; ++s) last_source[m.sub_source_node[s]] = s;
    for (long long i = 1; i <= nodes; ++i) {
        auto it = last_source.find(m.data_node_name[i]);
        if (it != last_source.end())
            m.node_outflow[i] = store_single(-static_cast<double>(m.sub_source_flow(k, it->second)) / 1000, "流出量",
                                             [&] { return node_text(m, i); });
        if (m.node_outflow[i] == 0) m.node_outflow[i] = kLeastOutflow;
    }

    m.trace_variant = kTraceByFlowOption;
    m.total_outflow = 0;
    accumulate_flows(ctx);
}

void reset_case_counters(RunContext& ctx) {
    ctx.model.correction_count = 0;
    ctx.model.correction_call_count = kNoCorrectionCall;
}

}  // namespace kanromo
