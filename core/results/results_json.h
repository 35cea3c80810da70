#pragma once
// The results of a run as a JSON document (schema "kanromo-results",
// version kResultsJsonVersion; every field in docs/results-json.md): every
// computed case of the design and the final pass, at full precision, with
// the units in the field names.

#include <string>

#include "core/results/run_results.h"

namespace kanromo {

inline constexpr int kResultsJsonVersion = 1;

std::string results_json(const RunResults& results);

}  // namespace kanromo
