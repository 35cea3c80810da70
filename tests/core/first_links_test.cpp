// The first link ending at a node and the first link carrying a pipe, as
// the node and pipe data reports look them up, held against the walk over
// every link that they replace.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "core/model/network_model.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {
namespace {

std::optional<LoopLink> first_by_walk(const NetworkModel& m, const std::function<bool(long long, long long)>& matches) {
    for (long long g = 1; g <= m.loop_count; ++g)
        for (long long k = 1; k <= links_of_loop(m, g); ++k)
            if (matches(k, g)) return LoopLink{k, g, links_of_loop(m, g)};
    return std::nullopt;
}

void expect_same(const std::optional<LoopLink>& a, const std::optional<LoopLink>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (!a) return;
    EXPECT_EQ(a->k, b->k);
    EXPECT_EQ(a->g, b->g);
    EXPECT_EQ(a->links, b->links);
}

TEST(FirstLinks, FindTheLinksTheWalkFinds) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        NetworkModel m;
        m.loop_count = 1 + static_cast<int32_t>(random() % 6);
        const long long most = 1 + random() % 5;
        m.loop_link_count.create(m.loop_count);
        m.loop_link_to.create(most, m.loop_count);
        m.loop_link_pipe.create(most, m.loop_count);
        for (long long g = 1; g <= m.loop_count; ++g) {
            m.loop_link_count[g] = static_cast<float>(1 + random() % most);
            // Few names and pipe numbers, so that many links share them;
            // pipe 0 (a link without a pipe) among them.
            for (long long k = 1; k <= m.loop_link_count[g]; ++k) {
                m.loop_link_to(k, g) = std::string(1, static_cast<char>('A' + random() % 4));
                m.loop_link_pipe(k, g) = static_cast<float>(random() % 5);
            }
        }
        const FirstLinks first(m);
        for (const std::string name : {"A", "B", "C", "D", "E", ""})
            expect_same(first.ending_at(name),
                        first_by_walk(m, [&](long long k, long long g) { return m.loop_link_to(k, g) == name; }));
        for (long long pipe = 0; pipe <= 5; ++pipe)
            expect_same(first.carrying_pipe(static_cast<double>(pipe)), first_by_walk(m, [&](long long k, long long g) {
                            return static_cast<double>(m.loop_link_pipe(k, g)) == static_cast<double>(pipe);
                        }));
    }
}

}  // namespace
}  // namespace kanromo
