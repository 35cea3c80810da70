#pragma once
// The results of a run as a JSON document (schema "kanromo-results",
// version kResultsJsonVersion; every field in docs/results-json.md): every
// computed case of the design and the final pass, at full precision, with
// the units in the field names.

#include <functional>
#include <string>
#include <string_view>

#include "core/results/run_results.h"

namespace kanromo {

inline constexpr int kResultsJsonVersion = 1;

// The document handed to `sink` in pieces of some 64 kB, in order, so that
// a file takes it without the whole document in memory.
void write_results_json(const RunResults& results, const std::function<void(std::string_view)>& sink);

// The whole document as one text.
std::string results_json(const RunResults& results);

}  // namespace kanromo
