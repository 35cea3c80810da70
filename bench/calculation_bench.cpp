// kanromo_bench: the whole calculation on generated grid networks, timed
// phase by phase, against the arithmetic floor of its loop correction.
//
//   kanromo_bench [--sizes 25,100,225,400] [--repetitions 7] [--days 19]
//                 [--cli PATH_TO_KANROMO] [--check]
//
// Every figure is the median over the repetitions. --cli also measures the
// peak resident memory of the command-line program on the largest network
// against that of `kanromo --version`. --check makes the exit code 1 when a
// target is missed.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/child_memory.h"
#include "bench/floor_cost.h"
#include "bench/grid_network.h"

namespace {

using namespace kanromo;
using namespace kanromo::bench;

constexpr double kFloorTarget = 2.0;
constexpr double kLinearityTarget = 1.5;
constexpr double kMemoryTarget = 1.5;
const char* const kPhaseNames[kRunPhaseCount] = {"readers", "derived", "demand", "correction", "other", "reports"};

struct Options {
    std::vector<int> sizes{25, 100, 225, 400};
    int repetitions = 7;
    int days = 19;
    std::string cli;
    bool check = false;
};

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms(std::chrono::nanoseconds d) { return static_cast<double>(d.count()) / 1e6; }

struct SizeResult {
    int nodes = 0;
    long long pipes = 0, loops = 0, iterations = 0, evaluations = 0;
    double wall_ms = 0;
    double phase_ms[kRunPhaseCount] = {};
    double heap_kib = 0;
    double report_kib = 0;
};

GridNetworkOptions network_options(const Options& o, int nodes) {
    GridNetworkOptions g;
    g.nodes = nodes;
    g.days = o.days;
    g.design = true;
    g.accuracy = "0.001";
    g.check_flag = 0;
    // A booster pump and a reducing valve where there are laterals for them.
    g.booster = g.valve = grid_network_shape(g).laterals >= 2;
    return g;
}

bool measure(const Options& o, int nodes, SizeResult& r) {
    const std::string data = grid_network(network_options(o, nodes));
    run_in_memory(data);  // warm-up
    std::vector<double> wall, heap, phase[kRunPhaseCount];
    for (int i = 0; i < o.repetitions; ++i) {
        TimedRun run = run_in_memory(data);
        if (run.outcome != RunOutcome::Finished) {
            std::fprintf(stderr, "kanromo_bench: the %d-node network did not finish: %s\n", nodes, run.error.c_str());
            return false;
        }
        wall.push_back(ms(run.wall));
        heap.push_back(static_cast<double>(run.heap_peak) / 1024);
        for (size_t p = 0; p < kRunPhaseCount; ++p)
            phase[p].push_back(ms(std::chrono::duration_cast<std::chrono::nanoseconds>(run.statistics.phase_time[p])));
        r.nodes = nodes;
        r.pipes = run.pipes;
        r.loops = run.loops;
        r.iterations = run.statistics.correction_iterations;
        r.evaluations = run.statistics.head_loss_evaluations;
        r.report_kib = static_cast<double>(run.report_bytes) / 1024;
    }
    r.wall_ms = median(wall);
    r.heap_kib = median(heap);
    for (size_t p = 0; p < kRunPhaseCount; ++p) r.phase_ms[p] = median(phase[p]);
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--sizes") {
            o.sizes.clear();
            std::stringstream list(value());
            for (std::string item; std::getline(list, item, ',');) o.sizes.push_back(std::atoi(item.c_str()));
        } else if (arg == "--repetitions") {
            o.repetitions = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--days") {
            o.days = std::atoi(value().c_str());
        } else if (arg == "--cli") {
            o.cli = value();
        } else if (arg == "--check") {
            o.check = true;
        } else {
            std::fprintf(stderr,
                         "usage: kanromo_bench [--sizes 25,100,225,400] [--repetitions N] [--days N] "
                         "[--cli PATH] [--check]\n");
            return false;
        }
    }
    return !o.sizes.empty();
}

struct CliMemory {
    long run_kib = 0;
    long version_kib = 0;
    double report_kib = 0;
    int exit_code = 0;
};

// Peak resident memory of the command-line run on the network and of
// `kanromo --version`. Measured before the benchmark runs: a child started
// by fork counts the pages it shares with this process until it executes the
// program, and this process grows with every run in memory.
CliMemory measure_cli_memory(const Options& o, int nodes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kanromo_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = (dir / "GRID.DAT").string();
    std::ofstream(data, std::ios::binary) << grid_network(network_options(o, nodes));
    const std::string cli = fs::absolute(o.cli).string();
    std::vector<long> version, run;
    CliMemory m;
    for (int i = 0; i < o.repetitions; ++i) {
        version.push_back(run_child({cli, "--version"}, dir.string()).peak_kib);
        ChildRun r = run_child({cli, "--yes", data}, dir.string());
        run.push_back(r.peak_kib);
        m.exit_code = std::max(m.exit_code, r.exit_code);
    }
    std::error_code error;
    m.report_kib = static_cast<double>(fs::file_size(dir / "出力結果.txt", error)) / 1024;
    fs::remove_all(dir);
    m.run_kib = median(run);
    m.version_kib = median(version);
    return m;
}

// Prints the memory figures; true when within the target.
bool report_cli_memory(const CliMemory& m, int nodes) {
    const double ratio = static_cast<double>(m.run_kib) / static_cast<double>(m.version_kib);
    std::printf("\ncommand line, %d nodes, report to the text file (%.0f KiB), exit code %d:\n", nodes, m.report_kib,
                m.exit_code);
    std::printf("  peak resident memory %ld KiB, of `kanromo --version` %ld KiB: ratio %.2f (target <= %.1f) %s\n",
                m.run_kib, m.version_kib, ratio, kMemoryTarget, ratio <= kMemoryTarget ? "met" : "MISSED");
    return m.exit_code == 0 && ratio <= kMemoryTarget;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    const int largest = o.sizes.back();
    CliMemory cli_memory;
    if (!o.cli.empty()) cli_memory = measure_cli_memory(o, largest);
    const double cost_ns = head_loss_cost_ns();
    std::printf(
        "kanromo benchmark: grid networks, %d cases (%d days), design pass + final pass, accuracy 0.001 m,\n"
        "input check off, every report to a text file in memory; medians of %d runs\n",
        o.days + 1, o.days, o.repetitions);
    std::printf("one Hazen-Williams head loss with two powers: %.1f ns (median of 9)\n\n", cost_ns);
    std::printf("%6s %6s %6s | %9s | %8s %8s %8s %10s %8s %8s | %7s %10s | %9s %6s | %9s %9s\n", "nodes", "pipes",
                "loops", "run ms", kPhaseNames[0], kPhaseNames[1], kPhaseNames[2], kPhaseNames[3], kPhaseNames[4],
                kPhaseNames[5], "iter", "head loss", "floor ms", "ratio", "heap KiB", "report KiB");
    std::map<int, SizeResult> results;
    bool ok = true;
    for (int nodes : o.sizes) {
        SizeResult r;
        if (!measure(o, nodes, r)) return 1;
        results[nodes] = r;
        const double floor_ms = static_cast<double>(r.evaluations) * cost_ns / 1e6;
        std::printf("%6d %6lld %6lld | %9.2f |", r.nodes, r.pipes, r.loops, r.wall_ms);
        for (double p : r.phase_ms) std::printf(" %8.2f", p);
        std::printf(" | %7lld %10lld | %9.2f %6.2f | %9.0f %9.0f\n", r.iterations, r.evaluations, floor_ms,
                    r.wall_ms / floor_ms, r.heap_kib, r.report_kib);
        std::fflush(stdout);
    }
    if (results.count(400)) {
        const SizeResult& r = results[400];
        const double ratio = r.wall_ms / (static_cast<double>(r.evaluations) * cost_ns / 1e6);
        std::printf("\nwhole run / arithmetic floor at 400 nodes: %.2f (target <= %.1f) %s\n", ratio, kFloorTarget,
                    ratio <= kFloorTarget ? "met" : "MISSED");
        ok = ok && ratio <= kFloorTarget;
    }
    if (results.count(100) && results.count(400)) {
        const SizeResult& a = results[100];
        const SizeResult& b = results[400];
        std::printf("time per (node + pipe) at 400 nodes / at 100 nodes (target <= %.1f):", kLinearityTarget);
        for (size_t p = 0; p < kRunPhaseCount; ++p) {
            if (static_cast<RunPhase>(p) == RunPhase::LoopCorrection) continue;
            const double ratio = (b.phase_ms[p] / static_cast<double>(b.nodes + b.pipes)) /
                                 (a.phase_ms[p] / static_cast<double>(a.nodes + a.pipes));
            std::printf(" %s %.2f%s", kPhaseNames[p], ratio, ratio <= kLinearityTarget ? "" : " MISSED");
            ok = ok && ratio <= kLinearityTarget;
        }
        std::printf("\n");
    }
    if (!o.cli.empty()) ok = report_cli_memory(cli_memory, largest) && ok;
    return o.check && !ok ? 1 : 0;
}
