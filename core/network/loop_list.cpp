// The loop list section: groups of nodes, each walked from its first node to
// its last, a closed loop when the last node is the first. A group begins at
// the first entry and after every empty entry; the list ends with "E".

#include <algorithm>

#include "core/model/capacities.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/model/section_comments.h"
#include "core/network/link_slots.h"
#include "core/network/loop_list_steps.h"
#include "core/network/network_readers.h"

namespace kanromo {

namespace {

const Text kEndMark = "E";

float add_one(float value) { return static_cast<float>(static_cast<double>(value) + 1.0); }

// Reads the entries up to and including "E"; returns the position of "E".
long long read_entries(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    m.loop_list_entry.create(kMaxLoopListEntries);
    for (long long j = 1; j <= kMaxLoopListEntries; ++j) {
        m.loop_list_entry[j] = ctx.data.read_text();
        if (m.loop_list_entry[j] == kEndMark) return j;
    }
    throw RunError("管網の記入が " + std::to_string(kMaxLoopListEntries) + " を超えています（" +
                       std::to_string(kMaxLoopListEntries) + " 件目までに終わりの「E」がありません）",
                   true);
}

// Counts the groups and the nodes of each. An empty entry opens a group at
// the entry after it, even when that entry is the end mark.
void count_groups(NetworkModel& m, long long length) {
    m.group_node_count.create(length);
    m.loop_count = 0;
    for (long long j = 1; j <= length; ++j) {
        if (m.loop_list_entry[j - 1].empty()) m.loop_count += 1;
        if (m.loop_list_entry[j] == kEndMark) break;
        if (!m.loop_list_entry[j].empty()) m.group_node_count[m.loop_count] = add_one(m.group_node_count[m.loop_count]);
    }
    m.loop_link_count.create(m.loop_count);
    m.loop_number.create(m.loop_count);
    m.loop_is_open.create(m.loop_count);
    double most_links = 0;
    for (long long g = 1; g <= m.loop_count; ++g) {
        m.loop_link_count[g] = static_cast<float>(static_cast<double>(m.group_node_count[g]) - 1.0);
        m.loop_number[g] = static_cast<float>(g);
        most_links = std::max(most_links, static_cast<double>(m.loop_link_count[g]));
    }
    m.max_loop_links = static_cast<float>(most_links);
}

// The nodes of all groups in list order, without the separators.
void concatenate_nodes(NetworkModel& m, long long length) {
    long long nodes = 0;
    for (long long j = 1; j < length; ++j)
        if (!m.loop_list_entry[j].empty()) ++nodes;
    m.loop_node_sequence.create(nodes);
    long long n = 0;
    for (long long j = 1; j < length; ++j)
        if (!m.loop_list_entry[j].empty()) m.loop_node_sequence[++n] = m.loop_list_entry[j];
}

// The loop link tables and the node tables that the later sections fill.
void create_tables(NetworkModel& m) {
    long long links = table_index(m.max_loop_links, "max_loop_links");
    long long nodes = record_count(m);
    m.loop_link_from.create(links, m.loop_count);
    m.loop_link_to.create(links, m.loop_count);
    m.loop_link_reversed.create(links, m.loop_count);
    m.loop_link_pipe.create(links, m.loop_count);
    m.node_ground_height.create(nodes);
    m.node_area.create(nodes);
    m.node_days.create(nodes);
    m.node_soil.create(nodes);
    m.node_misc_water.create(nodes);
    m.link_pipe_number.create(kSlotsPerNode, nodes);
    m.node_upstream_pipe.create(kSlotsPerNode, nodes);
    m.node_given_flow.create(m.case_count, nodes);
    create_tables_for_count("水位レコードの雑給水の種類数", m.misc_kind_count, [&] {
        m.misc_kind_name.create(m.misc_kind_count);
        m.misc_kind_unit.create(m.misc_kind_count);
        m.node_misc_units.create(m.misc_kind_count, nodes);
        m.node_misc_water_by_kind.create(m.misc_kind_count, nodes);
    });
}

// Link k of a group joins its k-th and (k+1)-th node. The cursor passes over
// every node of a group, so a group of one node does not shift the groups
// after it.
void build_links(NetworkModel& m) {
    long long cursor = 0;
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = table_index(m.loop_link_count[g], "loop_link_count");
        long long group_start = cursor;
        for (long long k = 1; k <= links; ++k) {
            ++cursor;
            m.loop_link_from(k, g) = m.loop_node_sequence[cursor];
            m.loop_link_to(k, g) = m.loop_node_sequence[cursor + 1];
        }
        cursor = group_start + table_index(m.group_node_count[g], "group_node_count");
    }
}

// A closed loop ends at its first node. A group needs two nodes to have a
// link; one with fewer ends the run.
void mark_open_loops(NetworkModel& m) {
    long long group_start = 0;  // nodes of the groups before this one
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = table_index(m.loop_link_count[g], "loop_link_count");
        std::string group = "管網番号 " + std::to_string(g) + " の組";
        if (links < 0)
            throw RunError(group + "に節点がありません（空の記入が続いたか、先頭か「E」の直前が空の記入です）");
        if (links == 0)
            throw RunError(group + "は節点「" + m.loop_node_sequence[group_start + 1] +
                           "」一つだけです（組には 2 つ以上の節点が要ります）");
        m.loop_is_open[g] = m.loop_link_from(1, g) == m.loop_link_to(links, g) ? kClosedLoop : kOpenRoute;
        group_start += links + 1;
    }
}

}  // namespace

void read_loop_list(RunContext& ctx) {
    NetworkModel& m = ctx.model;
    long long records = record_count(m);
    for (long long r = 1; r <= records; ++r) m.data_node_name[r] = m.node_name[r];
    skip_section_comments(ctx, "管網構成");
    long long length = read_entries(ctx);
    m.loop_list_length = static_cast<float>(length);
    count_groups(m, length);
    concatenate_nodes(m, length);
    create_tables(m);
    build_links(m);
    check_loop_connections(ctx);
    mark_open_loops(m);
    if (m.check_flag != 0) echo_loop_composition(ctx);
}

}  // namespace kanromo
