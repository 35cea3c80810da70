#pragma once
// The profile drawings of a run as one document: for every case of the
// final pass, in the order computed (the order of the reports), its
// overview page, then one profile page per loop or route (those without
// links have none), every page numbered.

#include "core/profile/drawing.h"
#include "core/results/run_results.h"

namespace kanromo::profile {

// `min_head`: the effective head (m) below which the drawings shade it.
Document profile_document(const RunResults& results, double min_head);

}  // namespace kanromo::profile
