#pragma once
// The bad-input table: one small data file per class of fault and the way
// its run must end (it goes on, or it ends through the error exit with the
// detail line naming what went wrong and where). The engine's test runs
// them in memory; the web edition's test runs each file through the command
// line and the Node entry, which must end it the same way.

#include <string>
#include <vector>

#include "core/calculation.h"
#include "tests/support/data_builder.h"

namespace kanromo::test {

struct BadInputCase {
    std::string name;
    std::string data;
    RunOutcome outcome;
    std::string detail;
    std::string logged = "";  // a line the run log must hold
};

// A network that has every one of the 25 sections of a data file.
DataFileText every_section();

// Each section of every_section() cut short: right after its marker, and
// inside its data before its last field.
std::vector<BadInputCase> cut_short_cases();

// One data file per class of fault.
std::vector<BadInputCase> fault_class_cases();

}  // namespace kanromo::test
