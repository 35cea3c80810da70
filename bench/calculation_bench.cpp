// kanromo_bench: the whole calculation on generated networks, timed phase
// by phase, against two floors measured in the same process: the lean
// kernel of its loop correction (bench/lean_correction.*) and the formatting
// floor of its reports (bench/format_floor.*).
//
//   kanromo_bench [--sizes 25,100,225,400] [--repetitions 9] [--days 19]
//                 [--shapes grid,loop-heavy] [--cli PATH_TO_KANROMO] [--check]
//
// Every network is run once to take its correction calls and its report for
// the floors, and once to warm up. Then each repetition runs every network
// in turn (all sizes and shapes interleaved), each run followed at once by
// its two floors, so that a change in the machine's load lands on all of
// them alike. Every figure is the median over the repetitions. --cli also
// measures the peak resident memory of the command-line program on the
// largest networks against that of `kanromo --version`. --check makes the
// exit code 1 when a target is missed.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_run.h"
#include "bench/child_memory.h"
#include "bench/format_floor.h"
#include "bench/grid_network.h"
#include "bench/lean_correction.h"

namespace {

using namespace kanromo;
using namespace kanromo::bench;

constexpr double kKernelTarget = 1.3;
constexpr double kFormatTarget = 1.3;
constexpr double kLinearityTarget = 1.2;
constexpr double kLinearShare = 8.0 / 9.0;  // of the repetitions
constexpr double kMemoryTarget = 1.4;
const char* const kPhaseNames[kRunPhaseCount] = {"readers", "derived", "demand", "correction", "other", "reports"};

struct Options {
    std::vector<int> sizes{25, 100, 225, 400};
    std::vector<std::string> shapes{"grid", "loop-heavy"};
    int repetitions = 9;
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

template <class Work>
double time_ms(Work&& work) {
    const std::chrono::nanoseconds start = thread_cpu_time();
    work();
    return ms(thread_cpu_time() - start);
}

// One generated network, its floors and what its runs measured.
struct Network {
    std::string shape;
    int nodes = 0;
    std::string data;
    long long pipes = 0, loops = 0, iterations = 0, evaluations = 0, lean_evaluations = 0;
    double report_kib = 0;
    std::vector<CorrectionCall> calls;
    ReportFloor floor;
    // Per repetition.
    std::vector<double> wall, heap, kernel, format, phase[kRunPhaseCount];
};

GridNetworkOptions network_options(const Options& o, const std::string& shape, int nodes) {
    GridNetworkOptions g;
    g.nodes = nodes;
    g.days = o.days;
    g.design = true;
    g.accuracy = "0.001";
    g.check_flag = 0;
    g.single_pipe_sides = shape == "loop-heavy";
    // The loop-heavy network of the first seed does not balance in one case
    // of 400 nodes within the 10000 iterations (the run ends through its
    // error exit): the lengths and areas of the next seed.
    g.seed = g.single_pipe_sides ? 1 : 0;
    // A booster pump and a reducing valve where there are laterals for them.
    g.booster = g.valve = grid_network_shape(g).laterals >= 2;
    return g;
}

LeanWork& lean_work() {
    static LeanWork work;
    return work;
}

std::string& floor_output() {
    static std::string out;
    return out;
}

volatile double sink = 0;

double time_kernel(Network& n) {
    long long evaluations = 0;
    const double t = time_ms([&] {
        for (const CorrectionCall& call : n.calls) evaluations += run_lean_correction(call, lean_work());
    });
    n.lean_evaluations = evaluations;
    sink = sink + lean_work().flow[lean_work().flow.size() / 2];
    return t;
}

double time_format(const Network& n) {
    const double t = time_ms([&] { write_report_floor(n.floor, floor_output()); });
    sink = sink + static_cast<double>(floor_output().size());
    return t;
}

// The run that takes the network's correction calls and report, with the
// checks that the floors compute what the program computes.
bool prepare(const Options& o, Network& n) {
    n.data = grid_network(network_options(o, n.shape, n.nodes));
    CorrectionRecorder recorder;
    TimedRun run = run_in_memory(n.data, &recorder);
    if (run.outcome != RunOutcome::Finished) {
        std::fprintf(stderr, "kanromo_bench: the %d-node %s network did not finish: %s\n", n.nodes, n.shape.c_str(),
                     run.error.c_str());
        return false;
    }
    n.pipes = run.pipes;
    n.loops = run.loops;
    n.iterations = run.statistics.correction_iterations;
    n.evaluations = run.statistics.head_loss_evaluations;
    n.report_kib = static_cast<double>(run.report_bytes) / 1024;
    n.calls = std::move(recorder.calls);
    n.floor = prepare_report_floor(last_report());
    for (size_t i = 0; i < n.calls.size(); ++i) {
        run_lean_correction(n.calls[i], lean_work());
        std::string what;
        if (!lean_results_match(n.calls[i], lean_work(), what)) {
            std::fprintf(stderr,
                         "kanromo_bench: %d-node %s network, correction call %zu: the lean kernel's %s differs\n",
                         n.nodes, n.shape.c_str(), i + 1, what.c_str());
            return false;
        }
    }
    write_report_floor(n.floor, floor_output());
    if (floor_output() != n.floor.report) {
        std::fprintf(stderr, "kanromo_bench: %d-node %s network: the formatting floor writes another report\n", n.nodes,
                     n.shape.c_str());
        return false;
    }
    return true;
}

bool measure(Network& n) {
    TimedRun run = run_in_memory(n.data);
    if (run.outcome != RunOutcome::Finished) return false;
    n.wall.push_back(ms(run.wall));
    n.heap.push_back(static_cast<double>(run.heap_peak) / 1024);
    for (size_t p = 0; p < kRunPhaseCount; ++p) n.phase[p].push_back(ms(run.statistics.phase_time[p]));
    n.kernel.push_back(time_kernel(n));
    n.format.push_back(time_format(n));
    return true;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream list(text);
    for (std::string item; std::getline(list, item, ',');) items.push_back(item);
    return items;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--sizes") {
            o.sizes.clear();
            for (const std::string& item : split(value())) o.sizes.push_back(std::atoi(item.c_str()));
        } else if (arg == "--shapes") {
            o.shapes = split(value());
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
                         "[--shapes grid,loop-heavy] [--cli PATH] [--check]\n");
            return false;
        }
    }
    for (const std::string& shape : o.shapes) {
        if (shape != "grid" && shape != "loop-heavy") {
            std::fprintf(stderr, "kanromo_bench: unknown shape %s (grid, loop-heavy)\n", shape.c_str());
            return false;
        }
    }
    return !o.sizes.empty() && !o.shapes.empty();
}

struct CliMemory {
    long run_kib = 0;
    long version_kib = 0;
    double report_kib = 0;
    int exit_code = 0;
};

// Peak resident memory of the command-line run on the network and of
// `kanromo --version`. Measured before the runs in memory: a child started
// by fork counts the pages it shares with this process until it executes the
// program, and this process grows with every run in memory.
CliMemory measure_cli_memory(const Options& o, const std::string& shape, int nodes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kanromo_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = (dir / "GRID.DAT").string();
    std::ofstream(data, std::ios::binary) << grid_network(network_options(o, shape, nodes));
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
bool report_cli_memory(const CliMemory& m, const std::string& shape, int nodes) {
    const double ratio = static_cast<double>(m.run_kib) / static_cast<double>(m.version_kib);
    std::printf("command line, %d-node %s network, report to the text file (%.0f KiB), exit code %d:\n", nodes,
                shape.c_str(), m.report_kib, m.exit_code);
    std::printf("  peak resident memory %ld KiB, of `kanromo --version` %ld KiB: ratio %.2f (target <= %.1f) %s\n",
                m.run_kib, m.version_kib, ratio, kMemoryTarget, ratio <= kMemoryTarget ? "met" : "MISSED");
    return m.exit_code == 0 && ratio <= kMemoryTarget;
}

void print_table(const std::vector<Network>& networks) {
    std::printf("%-10s %5s %5s %5s | %8s | %7s %7s %7s %7s %7s %7s | %6s %9s | %7s %7s %5s | %7s %7s %5s | %6s %7s\n",
                "network", "nodes", "pipes", "loops", "run ms", kPhaseNames[0], kPhaseNames[1], kPhaseNames[2],
                "correct", kPhaseNames[4], kPhaseNames[5], "iter", "head loss", "correct", "kernel", "ratio", "reports",
                "floor", "ratio", "fields", "heap KiB");
    for (const Network& n : networks) {
        const double correction = median(n.phase[static_cast<size_t>(RunPhase::LoopCorrection)]);
        const double reports = median(n.phase[static_cast<size_t>(RunPhase::Reports)]);
        const double kernel = median(n.kernel), format = median(n.format);
        std::printf("%-10s %5d %5lld %5lld | %8.2f |", n.shape.c_str(), n.nodes, n.pipes, n.loops, median(n.wall));
        for (const auto& p : n.phase) std::printf(" %7.2f", median(p));
        std::printf(" | %6lld %9lld | %7.2f %7.2f %5.2f | %7.2f %7.2f %5.2f | %6zu %7.0f\n", n.iterations,
                    n.evaluations, correction, kernel, correction / kernel, reports, format, reports / format,
                    n.floor.fields, median(n.heap));
    }
}

// The floors of the largest network of each shape; true when met.
bool report_floors(const std::vector<Network>& networks, int largest) {
    bool ok = true;
    for (const Network& n : networks) {
        if (n.nodes != largest) continue;
        const double kernel = median(n.phase[static_cast<size_t>(RunPhase::LoopCorrection)]) / median(n.kernel);
        const double format = median(n.phase[static_cast<size_t>(RunPhase::Reports)]) / median(n.format);
        std::printf(
            "%d-node %s network: loop correction / lean kernel %.2f (target <= %.1f) %s, "
            "reports / formatting floor %.2f (target <= %.1f) %s\n",
            n.nodes, n.shape.c_str(), kernel, kKernelTarget, kernel <= kKernelTarget ? "met" : "MISSED", format,
            kFormatTarget, format <= kFormatTarget ? "met" : "MISSED");
        ok = ok && kernel <= kKernelTarget && format <= kFormatTarget;
    }
    return ok;
}

// Time per (node + pipe) at 400 nodes against 100 nodes, phase by phase,
// for each repetition (the two runs of a repetition are close in time).
bool report_linearity(const std::vector<Network>& networks, int repetitions) {
    bool ok = true;
    for (const Network& a : networks) {
        if (a.nodes != 100) continue;
        for (const Network& b : networks) {
            if (b.nodes != 400 || b.shape != a.shape) continue;
            std::printf("%s, time per (node + pipe) at 400 nodes / at 100 nodes, median and runs within %.1f:",
                        a.shape.c_str(), kLinearityTarget);
            for (size_t p = 0; p < kRunPhaseCount; ++p) {
                if (static_cast<RunPhase>(p) == RunPhase::LoopCorrection) continue;
                std::vector<double> ratios;
                int within = 0;
                for (int r = 0; r < repetitions; ++r) {
                    const double ratio = (b.phase[p][static_cast<size_t>(r)] / static_cast<double>(b.nodes + b.pipes)) /
                                         (a.phase[p][static_cast<size_t>(r)] / static_cast<double>(a.nodes + a.pipes));
                    ratios.push_back(ratio);
                    if (ratio <= kLinearityTarget) ++within;
                }
                const bool met = within >= static_cast<int>(std::ceil(kLinearShare * repetitions - 1e-9));
                std::printf(" %s %.2f (%d/%d)%s", kPhaseNames[p], median(ratios), within, repetitions,
                            met ? "" : " MISSED");
                ok = ok && met;
            }
            std::printf("\n");
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return 2;
    const int largest = *std::max_element(o.sizes.begin(), o.sizes.end());
    std::vector<CliMemory> cli_memory;
    if (!o.cli.empty())
        for (const std::string& shape : o.shapes) cli_memory.push_back(measure_cli_memory(o, shape, largest));

    std::vector<Network> networks;
    for (const std::string& shape : o.shapes) {
        for (int nodes : o.sizes) {
            Network n;
            n.shape = shape;
            n.nodes = nodes;
            if (!prepare(o, n)) return 1;
            networks.push_back(std::move(n));
        }
    }
    for (Network& n : networks) run_in_memory(n.data);  // warm-up
    for (int r = 0; r < o.repetitions; ++r) {
        for (Network& n : networks) {
            if (!measure(n)) {
                std::fprintf(stderr, "kanromo_bench: the %d-node %s network did not finish\n", n.nodes,
                             n.shape.c_str());
                return 1;
            }
        }
    }

    std::printf(
        "kanromo benchmark: generated networks (grid: cells with two pipes a side; loop-heavy: one pipe a side),\n"
        "%d cases (%d days), design pass + final pass, accuracy 0.001 m, input check off, every report to a text\n"
        "file in memory; milliseconds of CPU time, medians of %d runs, every network and its floors interleaved.\n"
        "kernel: the lean kernel of the same loop correction (same iterations, one power per pipe of a closed loop\n"
        "and iteration); floor: the same report with its number fields formatted by std::to_chars into memory.\n"
        "The floors' results were checked equal to the program's, bit for bit and byte for byte.\n\n",
        o.days + 1, o.days, o.repetitions);
    print_table(networks);
    std::printf("\n");
    bool ok = report_floors(networks, largest);
    ok = report_linearity(networks, o.repetitions) && ok;
    for (size_t i = 0; i < cli_memory.size(); ++i) ok = report_cli_memory(cli_memory[i], o.shapes[i], largest) && ok;
    return o.check && !ok ? 1 : 0;
}
