#pragma once
// The profile drawings of the command line: --profile FILE.pdf and
// --min-head M. Like the exports they ride along a normal run and are drawn
// after it has ended normally, through the printing module (loaded only
// then), into a PDF file that replaces the previous one whole.

#include <cstdio>

#include "core/results/run_results.h"
#include "programs/host/profile_request.h"

namespace kanromo::cli {

// Draws the final pass of a finished run into the requested file; a
// failure is told on `err`. false when the file could not be written.
bool write_profile(const host::ProfileRequest& request, const RunResults& results, std::FILE* err);

// The help lines of the two options.
extern const char* const kProfileHelp;

}  // namespace kanromo::cli
