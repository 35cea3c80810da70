// kanromo_check_bench: the data-file check against the calculation's own
// reading of the same file, on a generated grid network.
//
//   kanromo_check_bench [--nodes 400] [--repetitions 15] [--verify]
//
// The reading is what a run does before its first case: the readers over
// quiet services and the derived pipe tables. The figures are the median and
// the fastest of the repetitions (the fastest is the one least disturbed by
// other work of the machine). --verify makes the exit code 1 when the
// fastest check is not faster than the fastest reading.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/grid_network.h"
#include "core/calculation.h"
#include "core/check/check_data_file.h"
#include "core/check/quiet_services.h"
#include "core/model/run_context.h"
#include "core/text/text_encoding.h"

namespace {

using namespace kanromo;
using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both are timed from the bytes to the end of their work, the making and
// the clearing of their model included, as the check does it inside.
double time_reading(const std::string& bytes) {
    const Clock::time_point start = Clock::now();
    {
        DiscardingFileSystem files;
        DiscardingPrinters printers;
        RunContext ctx(quiet_services(files, printers));
        ctx.data.open(decode_data_file(bytes));
        read_input(ctx);
    }
    return milliseconds_since(start);
}

double time_check(const std::string& bytes, size_t& findings) {
    const Clock::time_point start = Clock::now();
    findings = check_data_file(bytes).size();
    return milliseconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    int nodes = 400, repetitions = 15;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--nodes" && i + 1 < argc) {
            nodes = std::atoi(argv[++i]);
        } else if (arg == "--repetitions" && i + 1 < argc) {
            repetitions = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--verify") {
            verify = true;
        } else {
            std::fprintf(stderr, "usage: kanromo_check_bench [--nodes N] [--repetitions N] [--verify]\n");
            return 2;
        }
    }
    bench::GridNetworkOptions options;
    options.nodes = nodes;
    const std::string bytes = encode_cp932(bench::grid_network(options));
    std::vector<double> reading, check;
    size_t findings = 0;
    for (int r = 0; r < repetitions; ++r) {
        reading.push_back(time_reading(bytes));
        check.push_back(time_check(bytes, findings));
    }
    const double read_ms = *std::min_element(reading.begin(), reading.end());
    const double check_ms = *std::min_element(check.begin(), check.end());
    std::printf("grid network of %d nodes, %zu bytes, %d repetitions (median, fastest)\n", nodes, bytes.size(),
                repetitions);
    std::printf("  calculation's reading  %10.3f ms %10.3f ms\n", median(reading), read_ms);
    std::printf("  data-file check        %10.3f ms %10.3f ms  (%zu findings)\n", median(check), check_ms, findings);
    std::printf("  check / reading        %24.2f  (fastest; target below 1)\n", check_ms / read_ms);
    return verify && !(check_ms < read_ms) ? 1 : 0;
}
