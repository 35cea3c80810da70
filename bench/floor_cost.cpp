/*
 * Times the Hazen-Williams head loss over a table of 4096 links, making 64 passes per round, and
 * returns the median nanoseconds per head loss. The table is the same on every call because its
 * generator always starts from state 1.
 */
#include "bench/floor_cost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace kanromo::bench {

namespace {

constexpr int kLinks = 4096;
constexpr int kPasses = 64;

struct Link {
    double q, c, d, l;
};

std::vector<Link> sample_links() {
    std::vector<Link> links;
    unsigned state = 1;
    auto next = [&state] {
        // A linear congruential step; bits 8 to 23 scaled by 1/65536 give a value in [0, 1).
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) & 0xffff) / 65536.0;
    };
    for (int i = 0; i < kLinks; ++i) {
        // About 30% of the flows are negative, with magnitudes from 1e-4 up to just under 0.4001.
        // C is 110 or 130, D runs from 0.075 to 0.8, and L from 150 to 450.
        double sign = next() < 0.3 ? -1.0 : 1.0;
        links.push_back({sign * (1e-4 + 0.4 * next()), next() < 0.5 ? 110.0 : 130.0, 0.075 + 0.725 * next(),
                         150.0 + 300.0 * next()});
    }
    return links;
}

}  // namespace

double head_loss_cost_ns(int rounds) {
    const std::vector<Link> links = sample_links();
    std::vector<double> timings;
    // The volatile sink keeps each round's sum in use, so the timed loop cannot be dropped as dead
    // code.
    volatile double sink = 0;
    for (int r = 0; r < rounds; ++r) {
        double sum = 0;
        auto start = std::chrono::steady_clock::now();
        for (int pass = 0; pass < kPasses; ++pass) {
            for (const Link& k : links) {
                double h = 10.666 * std::pow(std::fabs(k.q) / k.c, 1.85) * std::pow(k.d, -4.87) * k.l;
                sum += k.q < 0 ? -h : h;
            }
        }
        auto end = std::chrono::steady_clock::now();
        sink = sink + sum;
        // Per head loss: for example, a 26 ms round gives 26e6 / (4096 × 64) ≈ 99 ns.
        timings.push_back(std::chrono::duration<double, std::nano>(end - start).count() / (kLinks * kPasses));
    }
    std::sort(timings.begin(), timings.end());
    return timings[timings.size() / 2];
}

}  // namespace kanromo::bench
