// The network indexes the stages look links, slots, nodes and pressure
// points up in, held against the plain scans in loop, link (or node, slot,
// point) order that they replace, on random small networks whose names and
// pipe numbers repeat.

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/model/capacities.h"
#include "core/model/network_model.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"
#include "core/network/pipe_keyed_lists.h"

namespace kanromo {
namespace {

// The test compares each key's span with a plain scan of the pairs, so values must come back in
// insertion order, repeats included.
TEST(PipeKeyedLists, GiveEveryNumbersValuesInScanOrder) {
    // Numbers inside the arrays, on their edge and outside them (negative,
    // beyond the limit), each repeated.
    const long long beyond = PipeKeyedLists<int>::kDenseLimit + 1;
    const std::vector<std::pair<long long, int>> pairs = {
        {3, 1}, {0, 2}, {beyond, 3}, {3, 4}, {-2, 5}, {PipeKeyedLists<int>::kDenseLimit, 6}, {-2, 7}, {beyond, 8},
        {0, 9}, {3, 10}};
    const PipeKeyedLists<int> lists(pairs);
    // Keys -5, 1, 4 and beyond + 1 were never inserted and must give empty spans.
    for (long long key : {-5LL, -2LL, 0LL, 1LL, 3LL, 4LL, PipeKeyedLists<int>::kDenseLimit, beyond, beyond + 1}) {
        std::vector<int> expected;
        for (const auto& [k, v] : pairs)
            if (k == key) expected.push_back(v);
        const std::span<const int> got = lists.of(key);
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), expected) << "number " << key;
    }
    // An empty set of lists, and one holding only a negative key, both answer 0 with nothing.
    EXPECT_TRUE(PipeKeyedLists<int>().of(0).empty());
    EXPECT_TRUE(PipeKeyedLists<int>({{-1, 1}}).of(0).empty());
}

// Builds a small random model. Names are single letters A–F, so they repeat. Pipe numbers are
// mostly 0–7, but one draw in twelve gives -3 and one gives 70000, so keys both repeat and fall
// outside the dense range.
struct RandomNetwork {
    NetworkModel m;

    explicit RandomNetwork(std::mt19937& random) {
        auto name = [&] { return std::string(1, static_cast<char>('A' + random() % 6)); };
        auto pipe = [&]() -> float {
            switch (random() % 12) {
                case 0: return -3;
                case 1: return 70000;
                default: return static_cast<float>(random() % 8);
            }
        };
        m.loop_count = 1 + static_cast<int32_t>(random() % 6);
        // Every loop gets 1 to most links, so the link arrays are sized most by loop_count.
        m.max_loop_links = static_cast<float>(1 + random() % 4);
        const long long most = static_cast<long long>(m.max_loop_links);
        m.loop_link_count.create(m.loop_count);
        m.loop_link_from.create(most, m.loop_count);
        m.loop_link_to.create(most, m.loop_count);
        m.loop_link_pipe.create(most, m.loop_count);
        for (long long g = 1; g <= m.loop_count; ++g) {
            m.loop_link_count[g] = static_cast<float>(1 + random() % most);
            for (long long k = 1; k <= m.loop_link_count[g]; ++k) {
                m.loop_link_from(k, g) = name();
                m.loop_link_to(k, g) = name();
                m.loop_link_pipe(k, g) = pipe();
            }
        }
        m.node_count = static_cast<float>(1 + random() % 7);
        // The node arrays are created at their full capacities, but only nodes 1..node_count are
        // filled and scanned.
        m.data_node_name.create(kNodeTableCapacity);
        m.node_out_count.create(kMaxNodeRecords);
        m.link_pipe_number.create(kSlotsPerNode, kNodeTableCapacity);
        m.node_upstream_pipe.create(kSlotsPerNode, kNodeTableCapacity);
        for (long long n = 1; n <= m.node_count; ++n) {
            m.data_node_name[n] = name();
            // From 0 to 3 slots per node count as used; the rest still carry pipe numbers and must
            // not be listed as used.
            m.node_out_count[n] = static_cast<float>(random() % 4);
            for (long long s = 1; s <= kSlotsPerNode; ++s) {
                m.link_pipe_number(s, n) = pipe();
                m.node_upstream_pipe(s, n) = pipe();
            }
        }
        // Can be zero, which leaves no pressure points at all.
        m.pressure_point_count = static_cast<int32_t>(random() % 4);
        m.pressure_node_name.create(m.pressure_point_count);
        for (long long p = 1; p <= m.pressure_point_count; ++p) m.pressure_node_name[p] = name();
    }
};

// The reference scan for the point lists: every pressure point with the name, in point order.
std::vector<int32_t> points_named(const NetworkModel& m, const std::string& name) {
    std::vector<int32_t> points;
    for (long long p = 1; p <= m.pressure_point_count; ++p)
        if (m.pressure_node_name[p] == name) points.push_back(static_cast<int32_t>(p));
    return points;
}

// The reference for the node lookups: the first node with the name, or 0 when there is none.
int32_t first_data_node(const NetworkModel& m, const std::string& name) {
    for (long long n = 1; n <= m.node_count; ++n)
        if (m.data_node_name[n] == name) return static_cast<int32_t>(n);
    return 0;
}

std::vector<int32_t> as_vector(std::span<const int32_t> s) { return {s.begin(), s.end()}; }

TEST(LinkIndex, AnswersWhatTheScansFind) {
    // A fixed seed makes every failing round repeat.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        RandomNetwork net(random);
        const NetworkModel& m = net.m;
        const LinkIndex index = build_link_index(m);
        for_each_loop_link(m, [&](const LoopLink& l) {
            const std::string where = "round " + std::to_string(round) + " link " + std::to_string(l.k) + " of loop " +
                                      std::to_string(l.g);
            // The junction: the first link of the walk ending at the from-node,
            // when its loop comes before this one.
            LinkRef junction;
            const auto ending = find_loop_link(
                m, [&](const LoopLink& o) { return m.loop_link_to(o.k, o.g) == m.loop_link_from(l.k, l.g); });
            if (ending && ending->g < l.g)
                junction = {static_cast<int32_t>(ending->k), static_cast<int32_t>(ending->g)};
            EXPECT_EQ(index.junction(l.k, l.g).link, junction.link) << where;
            EXPECT_EQ(index.junction(l.k, l.g).loop, junction.loop) << where;
            // The link's place in the index's flat per-link arrays.
            const size_t at = index.position(l.k, l.g);
            EXPECT_EQ(index.from_data_node[at], first_data_node(m, m.loop_link_from(l.k, l.g))) << where;
            EXPECT_EQ(index.to_data_node[at], first_data_node(m, m.loop_link_to(l.k, l.g))) << where;
            EXPECT_EQ(as_vector(index.points_at_from(l.k, l.g)), points_named(m, m.loop_link_from(l.k, l.g))) << where;
            EXPECT_EQ(as_vector(index.points_at_to(l.k, l.g)), points_named(m, m.loop_link_to(l.k, l.g))) << where;
            // Every link of its pipe, in walk order.
            std::vector<std::pair<int32_t, int32_t>> same_pipe, listed;
            for_each_loop_link(m, [&](const LoopLink& o) {
                if (m.loop_link_pipe(o.k, o.g) == m.loop_link_pipe(l.k, l.g))
                    same_pipe.emplace_back(static_cast<int32_t>(o.k), static_cast<int32_t>(o.g));
            });
            // number_key turns the stored float pipe number into the key the lists are built on.
            for (const LinkRef& r : index.pipe_links.of(number_key(m.loop_link_pipe(l.k, l.g))))
                listed.emplace_back(r.link, r.loop);
            EXPECT_EQ(listed, same_pipe) << where;
        });
        // Slots and upstream entries by pipe number: the used slots in record
        // order, the first slot and the last upstream entry of every number.
        std::vector<long long> pipes = {70000};
        for (long long pipe = -4; pipe <= 9; ++pipe) pipes.push_back(pipe);
        for (long long pipe : pipes) {
            std::vector<std::pair<int32_t, int32_t>> used, first, last, got_used, got_first, got_last;
            for (int32_t n = 1; n <= m.node_count; ++n) {
                for (int32_t s = 1; s <= kSlotsPerNode; ++s) {
                    if (number_key(m.link_pipe_number(s, n)) == pipe) {
                        // The first slot holding the number is kept whether or not it is used.
                        // Used slots are those within the node's out count. The last upstream
                        // entry is replaced by each later match, so it holds at most one entry.
                        if (first.empty()) first.emplace_back(s, n);
                        if (s <= m.node_out_count[n]) used.emplace_back(s, n);
                    }
                    if (number_key(m.node_upstream_pipe(s, n)) == pipe) last.assign(1, {s, n});
                }
            }
            for (const SlotRef& r : index.used_slots_of_pipe.of(pipe)) got_used.emplace_back(r.slot, r.node);
            for (const SlotRef& r : index.first_slot_of_pipe.of(pipe)) got_first.emplace_back(r.slot, r.node);
            for (const SlotRef& r : index.last_upstream_entry.of(pipe)) got_last.emplace_back(r.slot, r.node);
            EXPECT_EQ(got_used, used) << "round " << round << " pipe " << pipe;
            EXPECT_EQ(got_first, first) << "round " << round << " pipe " << pipe;
            EXPECT_EQ(got_last, last) << "round " << round << " pipe " << pipe;
        }
    }
}

}  // namespace
}  // namespace kanromo
