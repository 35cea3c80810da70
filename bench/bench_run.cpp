#include "bench/bench_run.h"

#include <time.h>

#include <memory>
#include <optional>

#include "bench/heap_usage.h"
#include "core/model/run_context.h"
#include "core/model/services.h"

namespace kanromo::bench {

namespace {

class MemoryReport : public ReportFile {
public:
    explicit MemoryReport(std::string& bytes) : bytes_(bytes) {}
    bool write(const std::string& bytes) override {
        bytes_ += bytes;
        return true;
    }
    bool close() override { return true; }

private:
    std::string& bytes_;
};

class MemoryFiles : public FileSystem {
public:
    MemoryFiles(const std::string& data, std::string& report) : report(report), data_(data) {}
    std::optional<std::string> read_file(const std::string&) override { return data_; }
    std::unique_ptr<ReportFile> create_file(const std::string&) override {
        report.clear();
        return std::make_unique<MemoryReport>(report);
    }
    std::string& report;

private:
    const std::string& data_;
};

// The report file's memory, kept with its capacity from run to run: like the
// page cache under a real file it is warm after the first run, so the timed
// runs do not count the first touch of megabytes of fresh pages, which is
// the harness's cost and not the calculation's.
std::string& report_buffer() {
    static std::string buffer;
    return buffer;
}

class AnswerYes : public Prompter {
public:
    Answer message_window(const std::string&, WindowKind, const std::string&) override { return Answer::Yes; }
};

class FixedClock : public Clock {
public:
    std::string time_of_day() override { return "12:00:00"; }
};

// The last error detail line of the run log, if any.
std::string error_detail(const RunLog& log) {
    const std::string prefix = "   エラー内容: ";
    for (const std::string& line : log.lines())
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    return "";
}

}  // namespace

std::chrono::nanoseconds thread_cpu_time() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

const std::string& last_report() { return report_buffer(); }

TimedRun run_in_memory(const std::string& data_file, CorrectionObserver* observer) {
    MemoryFiles files(data_file, report_buffer());
    AnswerYes prompter;
    FixedClock clock;
    TimedRun result;
    {
        Services services;
        services.prompter = &prompter;
        services.clock = &clock;
        services.files = &files;
        services.statistics = &result.statistics;
        result.statistics.correction_observer = observer;
        result.statistics.clock = thread_cpu_time;
        reset_heap_peak();
        const std::size_t before = heap_in_use();
        const std::chrono::nanoseconds start = thread_cpu_time();
        auto ctx = std::make_unique<RunContext>(services);
        result.outcome = run_calculation(*ctx);
        result.wall = thread_cpu_time() - start;
        result.heap_peak = heap_peak() - before;
        result.nodes = static_cast<long long>(ctx->model.node_count);
        result.pipes = static_cast<long long>(ctx->model.pipe_count);
        result.loops = ctx->model.loop_count;
        result.error = error_detail(ctx->log);
    }
    result.report_bytes = files.report.size();
    return result;
}

}  // namespace kanromo::bench
