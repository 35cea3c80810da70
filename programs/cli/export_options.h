#pragma once
// The export options of the command line: --json FILE, --csv DIR and
// --inp FILE [--case N]. They ride along a normal run (the run log and the
// reports are written as always) and write their files after it has ended
// normally; each file replaces the previous one whole.

#include <cstdio>
#include <string>

#include "core/results/run_results.h"

namespace kanromo::cli {

struct ExportRequest {
    std::string json_file;
    std::string csv_folder;
    std::string inp_file;
    int inp_case = 1;  // the ordinary period
    bool case_given = false;

    bool any() const { return !json_file.empty() || !csv_folder.empty() || !inp_file.empty(); }
};

// Takes the export option at argv[i] and its value (i then stands on the
// value). false when argv[i] is no export option; a value that is missing
// or wrong sets `fault` to the message for the user.
bool take_export_option(int argc, char** argv, int& i, ExportRequest& request, std::string& fault);

// A request that cannot be carried out whatever the run gives (--case
// without --inp): the message, or "" when none.
std::string request_fault(const ExportRequest& request);

// Writes the requested files from the results of a finished run; every
// failure is told on `err`. false when any file could not be written.
bool write_exports(const ExportRequest& request, const RunResults& results, std::FILE* err);

// The help lines of the export options.
extern const char* const kExportHelp;

}  // namespace kanromo::cli
