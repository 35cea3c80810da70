#pragma once
// The arithmetic floor of the loop correction: what one Hazen-Williams head
// loss costs when computed from scratch, h = 10.666 × (|Q| / C)^1.85 ×
// D^−4.87 × L, with its two powers.

namespace kanromo::bench {

// Nanoseconds per head loss: the median of `rounds` timings, each over a
// table of flows, diameters, C values and lengths of the range of a network.
double head_loss_cost_ns(int rounds = 9);

}  // namespace kanromo::bench
