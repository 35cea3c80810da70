#pragma once
// The results of a run as two spreadsheet tables: nodes.csv and pipes.csv,
// one row per element and computed case (design-pass cases too), with the
// case, its name and the pass first. UTF-8 with a byte-order mark and CR LF
// line ends, so that a spreadsheet opens them with the Japanese names
// intact; numbers at full precision with a decimal point.

#include <functional>
#include <string>
#include <string_view>

#include "core/results/run_results.h"

namespace kanromo {

// Each table handed to `sink` in pieces of some 64 kB, in order.
void write_nodes_csv(const RunResults& results, const std::function<void(std::string_view)>& sink);
void write_pipes_csv(const RunResults& results, const std::function<void(std::string_view)>& sink);

// Each table as one text.
std::string nodes_csv(const RunResults& results);
std::string pipes_csv(const RunResults& results);

}  // namespace kanromo
