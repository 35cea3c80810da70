#pragma once
// The values the loop correction works on, out of the model tables for the
// length of one call: one contiguous row per loop (link k of loop g at
// at(k, g) = g × stride + k, as LinkIndex::position), so that the iteration
// indexes plain arrays and allocates nothing. Loaded from the tables at the
// start of a call, stored back at its end; in between nothing else reads
// them.

#include <vector>

#include "core/model/network_model.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

struct CorrectionWork {
    long long stride = 1;  // max_loop_links + 1

    // Per loop.
    std::vector<long long> links;  // links_of_loop, read once per call
    std::vector<char> closed;      // `loop_is_open` is kClosedLoop
    std::vector<float> residual, hq_sum, flow_correction;

    // Per loop link.
    std::vector<double> flow, head_loss;
    std::vector<float> head_loss_cum, hq, hq_cum, length;
    // hazen_williams::resistance of a link (10.666 × C^−1.85 × D^−4.87),
    // evaluated when its head loss is first needed in the call (NaN until
    // then).
    std::vector<double> resistance;

    CorrectionWork(const NetworkModel& m, long long link_stride);

    size_t at(long long link, long long loop) const { return static_cast<size_t>(loop * stride + link); }

    // The walk over the loop links (for_each_loop_link) with the link counts
    // of the call.
    template <class Visit>
    void for_each_link(Visit&& visit) const {
        walk_loop_links(
            static_cast<long long>(links.size()) - 1, [this](long long g) { return links[static_cast<size_t>(g)]; },
            visit);
    }

    // Writes the values back into the model tables.
    void store(NetworkModel& m) const;
};

}  // namespace kanromo
