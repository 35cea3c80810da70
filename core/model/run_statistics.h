#pragma once
// Optional measurements of a run, for the benchmark: the time spent in each
// phase of the calculation and the work of the loop correction. A host that
// wants them puts a RunStatistics into its Services; without one (the
// default) every timer below is a test of a null pointer and nothing else.

#include <array>
#include <chrono>
#include <cstddef>

namespace kanromo {

struct NetworkModel;

// Told of every call of the loop correction, for the benchmark's lean
// kernel of the same correction: the model tables as the call loads them
// and as it stores them, and its iterations.
class CorrectionObserver {
public:
    virtual ~CorrectionObserver() = default;
    virtual void correction_started(const NetworkModel& m) = 0;
    virtual void correction_ended(const NetworkModel& m, long long iterations) = 0;
};

enum class RunPhase : std::size_t {
    Readers,         // the data file read, from the start of the run
    DerivedTables,   // pipe numbers, directions, loop link data, upstream pipes
    Demand,          // node demands and the flow accumulation
    LoopCorrection,  // every Hardy-Cross correction (the design pass's trial one too)
    OtherStages,     // starting flows, diameter design, kinds, devices, grades, levels, summaries, velocities
    Reports,         // report stages, the end of the run and the closing of the report
};
inline constexpr std::size_t kRunPhaseCount = 6;

struct RunStatistics {
    using Duration = std::chrono::nanoseconds;

    // The clock of the phase times: the steady clock unless the host gives
    // another (the benchmark takes the CPU time of its thread, which other
    // programs on a busy machine do not lengthen).
    Duration (*clock)() = [] {
        return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
    };

    std::array<Duration, kRunPhaseCount> phase_time{};
    long long correction_iterations = 0;  // Hardy-Cross iterations over all calls
    long long head_loss_evaluations = 0;  // Hazen-Williams head losses computed
    CorrectionObserver* correction_observer = nullptr;

    // The phase being timed, and since when.
    RunPhase current = RunPhase::Readers;
    Duration since{};
    bool timing = false;

    // Ends the time of the current phase and starts that of `phase`.
    void switch_to(RunPhase phase) {
        const Duration now = clock();
        if (timing) phase_time[static_cast<std::size_t>(current)] += now - since;
        current = phase;
        since = now;
        timing = true;
    }
    void stop() {
        if (timing) phase_time[static_cast<std::size_t>(current)] += clock() - since;
        timing = false;
    }
    Duration total() const {
        Duration sum{};
        for (Duration d : phase_time) sum += d;
        return sum;
    }
};

// Counts the time of a phase while it lasts; a phase timed inside it has its
// own time, and the outer phase goes on when it ends.
class PhaseTimer {
public:
    PhaseTimer(RunStatistics* statistics, RunPhase phase) : statistics_(statistics) {
        if (!statistics_) return;
        outer_ = statistics_->current;
        outer_timing_ = statistics_->timing;
        statistics_->switch_to(phase);
    }
    ~PhaseTimer() {
        if (!statistics_) return;
        if (outer_timing_)
            statistics_->switch_to(outer_);
        else
            statistics_->stop();
    }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    RunStatistics* statistics_;
    RunPhase outer_ = RunPhase::Readers;
    bool outer_timing_ = false;
};

}  // namespace kanromo
