#pragma once
// The values the loop correction works on, out of the model tables for the
// length of one call: one contiguous row per loop (link k of loop g at
// at(k, g) = g × stride + k, as LinkIndex::position), so that the iteration
// indexes plain arrays and allocates nothing. Loaded from the tables at the
// start of a call, stored back at its end; in between nothing else reads
// them.

#include <cstdint>
#include <vector>

#include "core/model/network_model.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

// A link's place in the walk of the correction.
inline constexpr int32_t kNoLink = -1;

struct CorrectionWork {
    long long stride = 1;  // max_loop_links + 1

    // Per loop.
    std::vector<long long> links;  // links_of_loop, read once per call
    std::vector<char> closed;      // `loop_is_open` is kClosedLoop
    // An open route whose head losses depend on route flows alone: none of
    // its links takes them from a pipe of a closed loop. Its flows change
    // only when a zero flow is replaced by its guard, so its head losses
    // need computing again only after that.
    std::vector<char> fixed_route;
    std::vector<float> residual, hq_sum, flow_correction;

    // Per loop link.
    std::vector<double> flow, head_loss;
    std::vector<float> head_loss_cum, hq, hq_cum, length;
    // hazen_williams::resistance of a link (10.666 × C^−1.85 × D^−4.87),
    // evaluated when its head loss is first needed in the call (NaN until
    // then).
    std::vector<double> resistance;
    // The position of the first link of an earlier loop on the same pipe
    // (its head loss and flow are taken with the sign changed), else kNoLink.
    std::vector<int32_t> earlier;
    // The loop of the first link of a later loop on the same pipe, else 0.
    std::vector<int32_t> later_loop;

    CorrectionWork(const NetworkModel& m, const LinkIndex& index);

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

private:
    // `earlier`, `later_loop` and `fixed_route` from the pipes' links.
    void link_pipes(const LinkIndex& index);
};

}  // namespace kanromo
