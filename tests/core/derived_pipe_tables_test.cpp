#include <gtest/gtest.h>

#include <array>
#include <random>

#include "core/calculation.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/network/network_readers.h"
#include "core/network/pipe_table_steps.h"
#include "tests/support/network_data.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

using test::Calculation;
using namespace test::network_input;

struct Record {
    std::string name;
    std::array<std::string, 3> successors;
    std::array<float, 3> diameters;  // mm
    float out_count;
    std::array<float, 3> lengths{};
    std::array<float, 3> kinds{};
};

// A model as the readers leave it before the pipe tables are derived: the
// connection records, the node-data names and the groups with their links.
NetworkModel network(const std::vector<Record>& records, const std::vector<std::string>& data_names,
                     const std::vector<std::vector<std::string>>& groups) {
    NetworkModel m;
    long long n = static_cast<long long>(records.size());
    create_input_tables(m);
    for (long long r = 1; r <= n; ++r) {
        const Record& rec = records[static_cast<size_t>(r - 1)];
        m.node_name[r] = rec.name;
        m.data_node_name[r] = data_names[static_cast<size_t>(r - 1)];
        m.node_out_count[r] = rec.out_count;
        for (long long k = 1; k <= 3; ++k) {
            size_t i = static_cast<size_t>(k - 1);
            m.successor_name(k, r) = rec.successors[i];
            m.link_diameter(k, r) = rec.diameters[i];
            m.link_length(k, r) = rec.lengths[i];
            m.link_kind(k, r) = rec.kinds[i];
        }
    }
    m.node_count = static_cast<float>(n);
    m.loop_count = static_cast<int32_t>(groups.size());
    size_t most = 0;
    for (const auto& g : groups) most = std::max(most, g.size() - 1);
    long long links = static_cast<long long>(most);
    m.max_loop_links = static_cast<float>(links);
    m.loop_link_count.create(m.loop_count);
    m.loop_link_from.create(links, m.loop_count);
    m.loop_link_to.create(links, m.loop_count);
    for (long long g = 1; g <= m.loop_count; ++g) {
        const auto& nodes = groups[static_cast<size_t>(g - 1)];
        m.loop_link_count[g] = static_cast<float>(nodes.size() - 1);
        for (size_t k = 1; k < nodes.size(); ++k) {
            m.loop_link_from(static_cast<long long>(k), g) = nodes[k - 1];
            m.loop_link_to(static_cast<long long>(k), g) = nodes[k];
        }
    }
    m.link_pipe_number.create(3, n);
    m.node_upstream_pipe.create(3, n);
    for (Table2<float>* t : {&m.loop_link_reversed, &m.loop_link_pipe, &m.loop_link_input_diameter,
                             &m.loop_link_diameter, &m.loop_link_length, &m.loop_link_kind})
        t->create(links, m.loop_count);
    return m;
}

// ---- The rules as literal scans, to hold the indexed steps against -------

long long literal_used(const NetworkModel& m, long long a) {
    long long used = 0;
    for (long long s = 1; s <= m.node_out_count[a]; ++s) used = s;
    return used;
}

void literal_pipe_numbers(NetworkModel& m) {
    long long n = static_cast<long long>(m.node_count), count = 0;
    for (long long r = 1; r <= n; ++r)
        for (long long k = 1; k <= 3; ++k)
            for (long long a = 1; a <= n; ++a)
                for (long long b = 1; b <= n; ++b)
                    if (m.link_diameter(k, r) > 0 && m.data_node_name[a] == m.node_name[r] &&
                        m.data_node_name[b] == m.successor_name(k, r))
                        m.link_pipe_number(k, r) = static_cast<float>(++count);
}

void literal_directions_and_pipes(NetworkModel& m) {
    long long n = static_cast<long long>(m.node_count);
    for (long long g = 1; g <= m.loop_count; ++g) {
        for (long long k = 1; k <= static_cast<long long>(m.loop_link_count[g]); ++k) {
            const Text& from = m.loop_link_from(k, g);
            const Text& to = m.loop_link_to(k, g);
            for (long long a = 1; a <= n; ++a) {
                for (long long s = 1; s <= 3; ++s) {
                    if (m.node_name[a] == to && m.successor_name(s, a) == from) m.loop_link_reversed(k, g) = 1;
                    if (m.node_name[a] == from && m.successor_name(s, a) == to) m.loop_link_reversed(k, g) = 0;
                }
            }
            for (long long a = 1; a <= n; ++a) {
                for (long long s = 1; s <= 3; ++s) {
                    float rev = m.loop_link_reversed(k, g);
                    if ((m.node_name[a] == from && m.successor_name(s, a) == to && rev == 0) ||
                        (m.node_name[a] == to && m.successor_name(s, a) == from && rev == 1))
                        m.loop_link_pipe(k, g) = m.link_pipe_number(s, a);
                }
            }
        }
    }
}

void literal_loop_link_data(NetworkModel& m) {
    long long n = static_cast<long long>(m.node_count);
    for (long long g = 1; g <= m.loop_count; ++g) {
        for (long long k = 1; k <= static_cast<long long>(m.loop_link_count[g]); ++k) {
            for (long long a = 1; a <= n; ++a) {
                for (long long s = 1; s <= literal_used(m, a); ++s) {
                    if (m.link_pipe_number(s, a) != m.loop_link_pipe(k, g)) continue;
                    m.loop_link_input_diameter(k, g) =
                        static_cast<float>(static_cast<double>(m.link_diameter(s, a)) / 1000.0);
                    m.loop_link_length(k, g) = m.link_length(s, a);
                    m.loop_link_kind(k, g) = m.link_kind(s, a);
                }
            }
            m.loop_link_diameter(k, g) = m.loop_link_input_diameter(k, g);
        }
    }
}

void literal_upstream(NetworkModel& m) {
    long long n = static_cast<long long>(m.node_count);
    for (long long u = 1; u <= n; ++u) {
        long long e = 0;
        for (long long a = 1; a <= n; ++a)
            for (long long s = 1; s <= literal_used(m, a); ++s)
                if (m.successor_name(s, a) == m.node_name[u]) m.node_upstream_pipe(++e, u) = m.link_pipe_number(s, a);
    }
}

void indexed_steps(NetworkModel& m) {
    number_pipes(m);
    set_loop_link_directions(m);
    set_loop_link_pipes(m);
    copy_loop_link_data(m);
}

void literal_steps(NetworkModel& m) {
    literal_pipe_numbers(m);
    literal_directions_and_pipes(m);
    literal_loop_link_data(m);
}

std::vector<float> cells(const Table2<float>& t) {
    std::vector<float> out;
    for (long long b = 0; b <= t.upper_b(); ++b)
        for (long long a = 0; a <= t.upper_a(); ++a) out.push_back(t(a, b));
    return out;
}

void expect_same_tables(const NetworkModel& indexed, const NetworkModel& literal) {
    for (auto table :
         {&NetworkModel::link_pipe_number, &NetworkModel::loop_link_reversed, &NetworkModel::loop_link_pipe,
          &NetworkModel::loop_link_input_diameter, &NetworkModel::loop_link_diameter, &NetworkModel::loop_link_length,
          &NetworkModel::loop_link_kind, &NetworkModel::node_upstream_pipe}) {
        SCOPED_TRACE((indexed.*table).name());
        EXPECT_EQ(cells(indexed.*table), cells(literal.*table));
    }
}

// Row b of a [.., b] table, entries 1..count.
std::vector<float> row(const Table2<float>& t, long long b, long long count) {
    std::vector<float> out;
    for (long long a = 1; a <= count; ++a) out.push_back(t(a, b));
    return out;
}

// Duplicate names on both sides, two pipes between A and B one each way, a
// slot with a successor but no diameter, a pipe in slot 3 beyond the out
// count, a record without slots, a link without a pipe.
NetworkModel tricky_network() {
    return network(
        {
            {"A", {"B", "C", "D"}, {100, 0, 150}, 3, {10, 11, 12}, {1, 2, 1}},
            {"B", {"A", "C", ""}, {200, 250, 0}, 2, {20, 21, 0}, {1, 1, 0}},
            {"C", {"D", "", "B"}, {300, 0, 90}, 1, {30, 0, 32}, {3, 0, 3}},
            {"D", {"", "", ""}, {0, 0, 0}, 0},
            {"C", {"A", "", ""}, {80, 0, 0}, 1, {50, 0, 0}, {2, 0, 0}},
        },
        {"A", "B", "B", "D", "C"}, {{"A", "B", "A"}, {"A", "C", "B"}, {"D", "C", "A"}, {"B", "D"}});
}

// Derives the tables of `m` with the indexed steps, and those of a copy by
// the literal scans; both must agree.
void derive_and_compare(NetworkModel& m) {
    NetworkModel literal = m;
    indexed_steps(m);
    set_upstream_pipes(m);
    literal_steps(literal);
    literal_upstream(literal);
    expect_same_tables(m, literal);
}

TEST(DerivedPipeTables, TrickyNamesAndSlots) {
    NetworkModel m = tricky_network();
    derive_and_compare(m);

    // B is the name of two node-data rows: every pipe touching B counts
    // twice, leaving gaps; slot 2 of A has no diameter and no number.
    EXPECT_EQ(row(m.link_pipe_number, 1, 3), (std::vector<float>{2, 0, 3}));
    EXPECT_EQ(row(m.link_pipe_number, 2, 3), (std::vector<float>{5, 7, 0}));
    EXPECT_EQ(row(m.link_pipe_number, 3, 3), (std::vector<float>{8, 0, 10}));
    EXPECT_EQ(row(m.link_pipe_number, 5, 3), (std::vector<float>{11, 0, 0}));
    // A → B: B → A (record 2) is found after A → B (record 1), so reversed.
    // C → B: found along the walk in slot 3 of record 3, after B → C.
    EXPECT_EQ(row(m.loop_link_reversed, 1, 2), (std::vector<float>{1, 0}));
    EXPECT_EQ(row(m.loop_link_reversed, 2, 2), (std::vector<float>{1, 0}));
    EXPECT_EQ(row(m.loop_link_reversed, 3, 2), (std::vector<float>{1, 0}));
    EXPECT_EQ(row(m.loop_link_reversed, 4, 1), (std::vector<float>{0}));
    EXPECT_EQ(row(m.loop_link_pipe, 1, 2), (std::vector<float>{5, 5}));
    EXPECT_EQ(row(m.loop_link_pipe, 2, 2), (std::vector<float>{11, 10}));
    EXPECT_EQ(row(m.loop_link_pipe, 3, 2), (std::vector<float>{8, 11}));
    EXPECT_EQ(row(m.loop_link_pipe, 4, 1), (std::vector<float>{0}));
    // Pipe 5 is slot 1 of B; pipe 10 lies beyond the out count of record 3
    // and gives no data; the link without a pipe takes the last used slot
    // without a number (slot 2 of A).
    EXPECT_EQ(m.loop_link_input_diameter(1, 1), 0.2f);
    EXPECT_EQ(m.loop_link_diameter(1, 1), 0.2f);
    EXPECT_EQ(m.loop_link_length(1, 1), 20.0f);
    EXPECT_EQ(m.loop_link_length(2, 2), 0.0f);
    EXPECT_EQ(m.loop_link_input_diameter(2, 2), 0.0f);
    EXPECT_EQ(m.loop_link_length(1, 4), 11.0f);
    EXPECT_EQ(m.loop_link_kind(1, 4), 2.0f);
    EXPECT_EQ(m.loop_link_input_diameter(1, 3), 0.3f);
    // Entering pipes in record order, used slots only (not slot 3 of C);
    // both records named C get the same list.
    EXPECT_EQ(row(m.node_upstream_pipe, 1, 3), (std::vector<float>{5, 11, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 2, 3), (std::vector<float>{2, 0, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 3, 3), (std::vector<float>{0, 7, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 4, 3), (std::vector<float>{3, 8, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 5, 3), (std::vector<float>{0, 7, 0}));
}

TEST(DerivedPipeTables, EmptyNamesMatchAndALinkToItself) {
    // The node-data name of Q is empty, so it matches P's slot without a
    // successor, and slots of Q get no number. P → P joins a node to itself.
    NetworkModel m = network({{"P", {"", "P", "Q"}, {50, 60, 70}, 3, {1, 2, 3}, {1, 1, 1}},
                              {"Q", {"P", "", ""}, {40, 0, 0}, 1, {4, 0, 0}, {2, 0, 0}}},
                             {"P", ""}, {{"P", "P"}, {"Q", "P"}});
    derive_and_compare(m);
    EXPECT_EQ(row(m.link_pipe_number, 1, 3), (std::vector<float>{1, 2, 0}));
    EXPECT_EQ(row(m.link_pipe_number, 2, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(m.loop_link_reversed(1, 1), 0.0f);
    EXPECT_EQ(m.loop_link_pipe(1, 1), 2.0f);
    EXPECT_EQ(m.loop_link_reversed(1, 2), 0.0f);  // Q → P (record 2) comes after P → Q
    EXPECT_EQ(m.loop_link_pipe(1, 2), 0.0f);
    EXPECT_EQ(m.loop_link_input_diameter(1, 2), 0.04f);  // its own slot, the last without a number
    EXPECT_EQ(row(m.node_upstream_pipe, 1, 3), (std::vector<float>{2, 0, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 2, 3), (std::vector<float>{0, 0, 0}));
}

TEST(DerivedPipeTables, IndexedStepsAgreeWithTheScansOnRandomNetworks) {
    std::mt19937 random(20240611);
    const std::vector<std::string> names = {"A", "B", "C", "D", ""};
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    const float out_counts[] = {0, 1, 2, 3, 2.5f, -1, 1, 2, 3, 4};
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        int n = 1 + static_cast<int>(random() % 8);
        std::vector<Record> records;
        std::vector<std::string> data_names;
        for (int r = 0; r < n; ++r) {
            Record rec{pick(names), {pick(names), pick(names), pick(names)}, {}, out_counts[random() % 10]};
            for (size_t k = 0; k < 3; ++k) {
                rec.diameters[k] = static_cast<float>(random() % 3) * 100.0f;
                rec.lengths[k] = static_cast<float>(random() % 50);
                rec.kinds[k] = static_cast<float>(random() % 3);
            }
            records.push_back(rec);
            data_names.push_back(pick(names));
        }
        std::vector<std::vector<std::string>> groups(1 + random() % 4);
        for (auto& g : groups)
            for (size_t j = 0, size = 2 + random() % 4; j < size; ++j) g.push_back(pick(names));

        NetworkModel m = network(records, data_names, groups);
        NetworkModel literal = m;
        // A fourth used slot or a fourth entering pipe ends the run either
        // way; the tables are compared up to that point.
        auto refused = [](auto&& step) {
            try {
                step();
            } catch (const RunError&) {
                return true;
            }
            return false;
        };
        bool slots_refused = refused([&] { literal_steps(literal); });
        EXPECT_EQ(refused([&] { indexed_steps(m); }), slots_refused);
        if (slots_refused) continue;
        bool upstream_refused = refused([&] { literal_upstream(literal); });
        EXPECT_EQ(refused([&] { set_upstream_pipes(m); }), upstream_refused);
        if (upstream_refused) {
            m.node_upstream_pipe.clear();
            literal.node_upstream_pipe.clear();
        }
        expect_same_tables(m, literal);
    }
}

TEST(DerivedPipeTables, FourthEnteringPipeEndsTheRun) {
    NetworkModel m = network(
        {{"A", {"X", "X", "X"}, {1, 1, 1}, 3}, {"B", {"X", "", ""}, {1, 0, 0}, 1}, {"X", {"", "", ""}, {0, 0, 0}, 0}},
        {"A", "B", "X"}, {{"A", "X"}});
    number_pipes(m);
    try {
        set_upstream_pipes(m);
        FAIL() << "four pipes entering X were accepted";
    } catch (const RunError& e) {
        EXPECT_STREQ(e.what(),
                     "節点「X」に入る管路が 3 本を超えています（4 本目は節点接続の 2 件目、節点「B」からの管路です。"
                     "一つの節点に入る管路は 3 本までです）");
    }
}

TEST(DerivedPipeTables, ExampleNetwork) {
    // Read the example up to the network summary, then derive the tables.
    Calculation run(test::read_all(test::example_file("KGA.DAT")));
    PromptMarks marks(run);
    run.start();
    ASSERT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    build_derived_pipe_tables(*run.ctx);
    const NetworkModel& m = run.ctx->model;

    // Pipes in record and slot order: 1→2, 2→3, 2→5, 3→4, 3→6, 4→7, 4→10,
    // 5→6, 6→7, 7→8, 8→9, 10→11.
    EXPECT_EQ(row(m.link_pipe_number, 2, 2), (std::vector<float>{2, 3}));
    EXPECT_EQ(row(m.link_pipe_number, 10, 1), (std::vector<float>{12}));
    // Loops 2-3-6-5-2 and 3-4-7-6-3 share pipe 5 (3 → 6), walked the other
    // way in the second loop.
    EXPECT_EQ(row(m.loop_link_pipe, 2, 4), (std::vector<float>{2, 5, 8, 3}));
    EXPECT_EQ(row(m.loop_link_reversed, 2, 4), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(row(m.loop_link_pipe, 3, 4), (std::vector<float>{4, 6, 9, 5}));
    EXPECT_EQ(row(m.loop_link_reversed, 3, 4), (std::vector<float>{0, 0, 1, 1}));
    EXPECT_EQ(row(m.loop_link_pipe, 4, 2), (std::vector<float>{10, 11}));
    EXPECT_EQ(row(m.loop_link_pipe, 5, 2), (std::vector<float>{7, 12}));
    EXPECT_EQ(m.loop_link_input_diameter(1, 1), 0.3f);
    EXPECT_EQ(m.loop_link_diameter(1, 1), 0.3f);
    EXPECT_EQ(m.loop_link_input_diameter(1, 2), 0.001f);  // 1 mm: to be designed
    EXPECT_EQ(m.loop_link_length(3, 2), 440.0f);          // pipe 8, 5 → 6
    EXPECT_EQ(m.loop_link_kind(1, 1), 1.0f);
    EXPECT_EQ(row(m.node_upstream_pipe, 6, 3), (std::vector<float>{5, 8, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 7, 3), (std::vector<float>{6, 9, 0}));
    EXPECT_EQ(row(m.node_upstream_pipe, 1, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(m.loop_link_kind_name.upper_a(), 4);
    EXPECT_EQ(m.loop_link_max_diameter.upper_b(), 5);

    // The raw slot data and the loop list intermediates are gone.
    EXPECT_FALSE(m.link_diameter.exists());
    EXPECT_FALSE(m.link_length.exists());
    EXPECT_FALSE(m.link_kind.exists());
    EXPECT_FALSE(m.loop_list_entry.exists());
    EXPECT_FALSE(m.loop_node_sequence.exists());
    EXPECT_FALSE(m.group_node_count.exists());
    EXPECT_TRUE(m.successor_name.exists());
    EXPECT_TRUE(m.node_out_count.exists());
    // Diameters are designed in this example: the design pass comes first.
    EXPECT_EQ(m.diameters_fixed, 0);
}

TEST(DerivedPipeTables, GivenDiametersSkipTheDesignPass) {
    Calculation run(network_with(0).set("管網", "1,2,3\nE").text());
    PromptMarks marks(run);
    run.start();
    ASSERT_TRUE(marks.stopped_at_summary()) << run.error_detail();
    build_derived_pipe_tables(*run.ctx);
    EXPECT_EQ(run.ctx->model.diameters_fixed, 1);
    EXPECT_EQ(row(run.ctx->model.loop_link_pipe, 1, 2), (std::vector<float>{1, 2}));
}

}  // namespace
}  // namespace kanromo
