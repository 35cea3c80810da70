// kanromo_export_bench: what the exports cost against the report writing of
// the same run. A generated grid network is computed in memory with every
// report (to a memory file) and the results collector plugged in; then the
// collected results are written as JSON, as the two CSV tables and as the
// solver input file of case 1, in memory. Prints the medians of the report
// phase and of each export step.
//
//   kanromo_export_bench [NODES] [REPETITIONS]      (defaults 400 and 9)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/grid_network.h"
#include "core/calculation.h"
#include "core/model/run_context.h"
#include "core/model/run_statistics.h"
#include "core/results/epanet_input.h"
#include "core/results/results_collector.h"
#include "core/results/results_csv.h"
#include "core/results/results_json.h"

namespace {

using namespace kanromo;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Where the report and the JSON go: memory kept with its capacity from run
// to run, as a file's pages are warm in the page cache, so that neither
// counts the first touch of fresh pages.
std::string& warm_buffer(int which) {
    static std::string buffers[2];
    return buffers[which];
}

// The data file from memory, the report file into memory.
class InMemoryFiles : public FileSystem, public ReportFile {
public:
    explicit InMemoryFiles(const std::string& data) : report(warm_buffer(0)), data_(data) {}
    std::optional<std::string> read_file(const std::string&) override { return data_; }
    std::unique_ptr<ReportFile> create_file(const std::string&) override {
        report.clear();
        return std::unique_ptr<ReportFile>(new Forward(*this));
    }
    bool write(const std::string& bytes) override {
        report += bytes;
        return true;
    }
    bool close() override { return true; }
    std::string& report;

private:
    // The report file handed to the run, writing into this one.
    struct Forward : ReportFile {
        explicit Forward(InMemoryFiles& to) : to_(to) {}
        bool write(const std::string& bytes) override { return to_.write(bytes); }
        bool close() override { return true; }
        InMemoryFiles& to_;
    };
    const std::string& data_;
};

class AnswerYes : public Prompter {
public:
    Answer message_window(const std::string&, WindowKind, const std::string&) override { return Answer::Yes; }
};

// The collector, with the time it takes.
class TimedCollector : public CaseObserver {
public:
    void case_computed(const RunContext& ctx) override {
        const Clock::time_point start = Clock::now();
        collector.case_computed(ctx);
        time += Clock::now() - start;
    }
    ResultsCollector collector;
    Clock::duration time{};
};

struct Sample {
    double reports, collect, json, csv, inp;
    std::size_t report_bytes, json_bytes, csv_bytes, inp_bytes;
};

Sample measure(const std::string& data) {
    InMemoryFiles files(data);
    AnswerYes yes;
    RunStatistics statistics;
    TimedCollector collector;
    Services services;
    services.prompter = &yes;
    services.files = &files;
    services.statistics = &statistics;
    services.case_observer = &collector;
    auto ctx = std::make_unique<RunContext>(services);
    if (run_calculation(*ctx) != RunOutcome::Finished) {
        std::fprintf(stderr, "kanromo_export_bench: the run did not finish\n");
        std::exit(1);
    }
    const RunResults& results = collector.collector.results();
    Sample s{};
    s.reports = ms(statistics.phase_time[static_cast<std::size_t>(RunPhase::Reports)]);
    // The collector runs inside the case loop, outside the report phase.
    s.collect = ms(collector.time);
    s.report_bytes = files.report.size();
    Clock::time_point t = Clock::now();
    std::string& json = warm_buffer(1);
    json.clear();
    write_results_json(results, [&](std::string_view piece) { json += piece; });
    s.json_bytes = json.size();
    s.json = ms(Clock::now() - t);
    t = Clock::now();
    s.csv_bytes = 0;
    for (auto write : {write_nodes_csv, write_pipes_csv}) {
        json.clear();
        write(results, [&](std::string_view piece) { json += piece; });
        s.csv_bytes += json.size();
    }
    s.csv = ms(Clock::now() - t);
    t = Clock::now();
    s.inp_bytes = epanet_input(results, *results.find(ResultPass::Final, 1)).size();
    s.inp = ms(Clock::now() - t);
    return s;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bench::GridNetworkOptions options;
    options.nodes = argc > 1 ? std::atoi(argv[1]) : 400;
    const int repetitions = std::max(1, argc > 2 ? std::atoi(argv[2]) : 9);
    const std::string data = bench::grid_network(options);
    measure(data);  // warm-up
    std::vector<Sample> samples;
    for (int i = 0; i < repetitions; ++i) samples.push_back(measure(data));
    auto med = [&](double Sample::*field) {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(s.*field);
        return median(v);
    };
    const Sample& last = samples.back();
    const double exports = med(&Sample::collect) + med(&Sample::json) + med(&Sample::csv) + med(&Sample::inp);
    std::printf("grid network of %d nodes, %d cases in two passes, medians of %d runs\n", options.nodes,
                options.days + 1, repetitions);
    std::printf("  reports (phase of the run)   %8.2f ms  %9zu bytes\n", med(&Sample::reports), last.report_bytes);
    std::printf("  results collected            %8.2f ms\n", med(&Sample::collect));
    std::printf("  JSON written                 %8.2f ms  %9zu bytes\n", med(&Sample::json), last.json_bytes);
    std::printf("  CSV tables written           %8.2f ms  %9zu bytes\n", med(&Sample::csv), last.csv_bytes);
    std::printf("  solver input file written    %8.2f ms  %9zu bytes\n", med(&Sample::inp), last.inp_bytes);
    std::printf("  exports / reports            %8.2f\n", exports / med(&Sample::reports));
    return 0;
}
