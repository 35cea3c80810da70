#pragma once
// Peak resident memory of another program's run, as the kernel counts it.

#include <string>
#include <vector>

namespace kanromo::bench {

struct ChildRun {
    long peak_kib = 0;  // maximum resident set size
    int exit_code = -1;
};

// Runs `argv` in `directory` with standard input and output on /dev/null and
// waits for it.
ChildRun run_child(const std::vector<std::string>& argv, const std::string& directory);

}  // namespace kanromo::bench
