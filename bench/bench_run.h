#pragma once
// One whole calculation in memory, timed: the data file from a string, the
// report file into memory, every prompt answered "はい", no run log window.

#include <chrono>
#include <cstddef>
#include <string>

#include "core/calculation.h"
#include "core/model/run_statistics.h"

namespace kanromo::bench {

// The CPU time of the calling thread: what the benchmark times by, so that
// other programs on the machine do not lengthen the figures.
std::chrono::nanoseconds thread_cpu_time();

struct TimedRun {
    RunOutcome outcome = RunOutcome::ErrorExit;
    std::chrono::nanoseconds wall{};  // the whole calculation, in CPU time of the thread
    RunStatistics statistics;
    std::size_t heap_peak = 0;     // bytes of heap above what was in use before the run
    std::size_t report_bytes = 0;  // size of the report file written
    long long nodes = 0;
    long long pipes = 0;
    long long loops = 0;
    std::string error;  // the error detail, when the run ended through the error exit
};

// `observer`, when given, is told of every loop correction call.
TimedRun run_in_memory(const std::string& data_file, CorrectionObserver* observer = nullptr);

// The report file of the last run in memory.
const std::string& last_report();

}  // namespace kanromo::bench
