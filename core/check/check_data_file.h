#pragma once
// The data-file check: the data file read by the readers of the calculation,
// with nothing written anywhere, then the model they filled searched for the
// mistakes the readers take silently. Bytes in, findings out: no file is
// opened, so any program (the command line, a window, the browser) can
// offer it.

#include <string_view>
#include <vector>

#include "core/check/check_finding.h"

namespace kanromo {

// Every finding of the data file `file_bytes` (CP932, as on disk), sorted by
// line. A field that cannot be read at all ends the reading: its finding
// comes with those of the sections read before it.
std::vector<CheckFinding> check_data_file(std::string_view file_bytes);

}  // namespace kanromo
