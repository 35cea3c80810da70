#pragma once
// One loop or route of a computed case as the drawings read it: its walk
// (run_results.h) and, for every link of the walk, the booster pump or
// reducing valve acting on it.

#include <string>
#include <vector>

#include "core/results/run_results.h"

namespace kanromo::profile {

struct LineView {
    const LoopResult* loop = nullptr;
    // Per link of the walk: its device, or nullptr. A device link whose
    // pressure change is 0 acts as a plain link and has none.
    std::vector<const DeviceResult*> devices;
};

LineView line_view(const CaseResults& case_results, const LoopResult& loop);

// The line's name as the reports name it: "管網 NO" and its number.
std::string line_name(const LoopResult& loop);

}  // namespace kanromo::profile
