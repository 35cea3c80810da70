#pragma once
// Collects the results of every computed case into RunResults: plugged into
// a run as its case observer (Services::case_observer), it copies what the
// case's tables hold before they are released. The run never depends on it.

#include <map>
#include <memory>

#include "core/model/services.h"
#include "core/results/run_results.h"

namespace kanromo {

class ResultsCollector : public CaseObserver {
public:
    void case_computed(const RunContext& ctx) override;

    const RunResults& results() const { return results_; }

private:
    // The lookups of the network, which stays the same over the run: built
    // at the first case.
    struct NetworkLookups;
    std::shared_ptr<const NetworkLookups> lookups_;
    RunResults results_;
    // The largest unrounded designed diameter of every pipe over the
    // design pass, mm, for the final pass's records.
    std::map<int, double> largest_unrounded_mm_;
};

}  // namespace kanromo
