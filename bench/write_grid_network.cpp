// kanromo_grid: writes a generated grid network as a data file (UTF-8, CR LF).
//   kanromo_grid NODES FILE [--days N] [--given] [--booster] [--valve] [--check N] [--progress]
//     [--loop-heavy] [--seed N]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/grid_network.h"

// Exits with 2 for a usage error or unknown option, 1 when the network cannot be generated or
// written, and 0 on success.
int main(int argc, char** argv) {
    using namespace kanromo::bench;
    if (argc < 3) {
        std::fprintf(
            stderr,
            "usage: kanromo_grid NODES FILE [--days N] [--given] [--booster] [--valve] [--check N] [--progress] "
            "[--loop-heavy] [--seed N]\n");
        return 2;
    }
    GridNetworkOptions o;
    // atoi yields 0 for text that is not a number, which grid_network rejects with
    // std::invalid_argument, caught below.
    o.nodes = std::atoi(argv[1]);
    // Options start at argv[3], after NODES and FILE.
    for (int i = 3; i < argc; ++i) {
        std::string arg = argv[i];
        // A valued option is taken only when a value follows; a trailing --days, --seed or --check
        // falls through to the unknown-option error.
        if (arg == "--days" && i + 1 < argc) {
            o.days = std::atoi(argv[++i]);
        } else if (arg == "--given") {
            o.design = false;
        } else if (arg == "--booster") {
            o.booster = true;
        } else if (arg == "--valve") {
            o.valve = true;
        } else if (arg == "--seed" && i + 1 < argc) {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--loop-heavy") {
            o.single_pipe_sides = true;
        } else if (arg == "--progress") {
            o.progress_flag = 1;
        } else if (arg == "--check" && i + 1 < argc) {
            o.check_flag = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "kanromo_grid: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    try {
        std::string text = grid_network(o);
        // Binary mode writes the CR LF line ends unchanged.
        std::FILE* f = std::fopen(argv[2], "wb");
        // The stream's close is checked too, because buffered write errors can surface only there.
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "kanromo_grid: cannot write %s\n", argv[2]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kanromo_grid: %s\n", e.what());
        return 1;
    }
    return 0;
}
