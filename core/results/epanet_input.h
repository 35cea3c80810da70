#pragma once
// The network of one computed case as an input file of the field's standard
// network solver (EPANET, the input format of its versions 2.2 and 2.3): the
// source (node 1) as a reservoir at the low water level, every other node a
// junction at its ground height with the case's outflow as demand, every
// pipe on a loop or route with its final diameter, length and C value;
// Hazen-Williams head loss, flows in L/s. A booster pump becomes a pump and
// a reducing valve a pressure-reducing valve, each on a short link at the
// device node behind the pipe that carries it; what cannot be carried over
// is said in comments (lines that start with ";").
//
// Names are kept; a name the solver cannot take as an identifier (blanks,
// ";", more than 31 bytes) is replaced, and the comment at its element says
// which name it stands for.

#include <string>

#include "core/results/run_results.h"

namespace kanromo {

// `the_case` is one of `results.cases`, normally of the final pass.
std::string epanet_input(const RunResults& results, const CaseResults& the_case);

}  // namespace kanromo
