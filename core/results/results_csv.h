#pragma once
// The results of a run as two spreadsheet tables: nodes.csv and pipes.csv,
// one row per element and computed case (design-pass cases too), with the
// case, its name and the pass first. UTF-8 with a byte-order mark and CR LF
// line ends, so that a spreadsheet opens them with the Japanese names
// intact; numbers at full precision with a decimal point.

#include <string>

#include "core/results/run_results.h"

namespace kanromo {

std::string nodes_csv(const RunResults& results);
std::string pipes_csv(const RunResults& results);

}  // namespace kanromo
