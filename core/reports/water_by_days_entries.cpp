// The entries of the water-by-days table: every node that draws water in
// the current case, with the requirement of its soil for the period that
// applies to it (normal period in case 1; in a puddling-season case the
// puddling requirement on the node's own day, the management requirement on
// the others) and its supplies in L/s.

#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"
#include "core/reports/water_by_days.h"

namespace kanromo {

namespace {

bool draws_water(const NetworkModel& m, long long i) {
    if (static_cast<double>(m.node_area[i]) + m.demand_misc[i] == 0) return false;
    // With management water, a node whose puddling day is still to come is
    // left out of the puddling-season cases.
    if (m.management_water_flag == 1 && m.current_case != 1 &&
        static_cast<double>(m.node_days[i]) > static_cast<double>(m.current_case))
        return false;
    return true;
}

// The soil whose number the node holds, or 0 when it holds none of them.
long long soil_of(const NetworkModel& m, long long i) {
    for (long long j = 1; j <= m.soil_count; ++j) {
        if (static_cast<double>(m.node_soil[i]) == static_cast<double>(j)) return j;
    }
    return 0;
}

void fill_soil_and_supply(NetworkModel& m, long long k, long long i, long long j) {
    m.day_table_soil[k] = m.soil_name[j];
    m.day_table_area[k] = m.node_area[i];
    if (m.current_case == 1) {
        m.day_table_depth[k] = m.soil_ordinary_depth[j];
        m.day_table_supply[k] = m.demand_normal[i] * 1000;
    } else if (static_cast<double>(m.node_days[i]) == static_cast<double>(m.current_case)) {
        m.day_table_depth[k] = m.soil_puddling_depth[j];
        m.day_table_supply[k] = m.demand_puddling[i] * 1000;
    } else {
        m.day_table_depth[k] = m.soil_management_depth[j];
        m.day_table_supply[k] = m.demand_management[i] * 1000;
    }
}

}  // namespace

void create_day_tables(NetworkModel& m, long long entries) {
    m.day_table_node.create(entries);
    m.day_table_soil.create(entries);
    m.day_table_depth.create(entries);
    m.day_table_area.create(entries);
    m.day_table_supply.create(entries);
    m.day_table_misc.create(entries);
    m.day_table_total.create(entries);
    m.day_table_count = 0;
}

void release_day_tables(NetworkModel& m) {
    m.day_table_node.release();
    m.day_table_soil.release();
    m.day_table_depth.release();
    m.day_table_area.release();
    m.day_table_supply.release();
    m.day_table_misc.release();
    m.day_table_total.release();
    m.day_table_count = 0;
}

void build_water_by_days_entries(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    long long nodes = whole_count(m.node_count, "node_count");
    for (long long i = 1; i <= nodes; ++i) {
        if (!draws_water(m, i)) continue;
        long long k = ++m.day_table_count;
        m.day_table_node[k] = m.data_node_name[i];
        // A node without a known soil keeps an empty soil name and zero
        // requirement, area and supply.
        if (long long j = soil_of(m, i); j != 0) fill_soil_and_supply(m, k, i, j);
        m.day_table_misc[k] = m.demand_misc[i] * 1000;
        m.day_table_total[k] = m.day_table_supply[k] + m.day_table_misc[k];
    }
}

}  // namespace kanromo
