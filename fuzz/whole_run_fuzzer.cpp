// Fuzz target of the whole calculation: the input bytes are the data file,
// every prompt is answered "はい", the report goes to memory and the clock
// is fixed. Beyond the sanitizers' own findings (memory errors, undefined
// behaviour, leaks) and libFuzzer's time and memory limits, every run must
// end in one of the two ways a run can end with only "はい" answers, and
// leave the report channel closed.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/model/report_channel.h"
#include "tests/support/run_harness.h"

namespace {

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "kanromo_fuzz: %s\n", what);
    std::abort();
}

void check_run(const kanromo::test::Calculation& run) {
    using kanromo::RunOutcome;
    const std::string detail = run.error_detail();
    switch (run.outcome) {
        case RunOutcome::EndedByNo:
            fault("the run ended by いいえ although every prompt was answered はい");
        case RunOutcome::ErrorExit:
            if (detail.empty()) fault("the error exit logged no detail");
            if (run.prompter.shown.empty() ||
                run.prompter.shown.back().text != "エラーが起こったため水理計算を終了します。")
                fault("the error exit did not end with the error window");
            break;
        case RunOutcome::Finished:
            if (!detail.empty()) fault("a finished run logged an error detail");
            if (run.prompter.shown.empty() || run.prompter.shown.back().text != "水理計算を終了します。")
                fault("a finished run did not end with the end window");
            break;
    }
    const kanromo::ReportChannel& channel = run.ctx->report;
    if (channel.file || channel.printer) fault("the report channel was left open");
    if (run.report_written()) {
        auto closed = run.files.closed.find(kanromo::kReportFileName);
        if (closed == run.files.closed.end() || !closed->second) fault("the report file was not closed");
        try {
            run.report_lines();  // CP932 text in CR LF lines
        } catch (const std::exception&) {
            fault("the report file is not CP932 text in CR LF lines");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kanromo::test::Calculation run(std::string(reinterpret_cast<const char*>(data), size));
    run.start();
    check_run(run);
    return 0;
}
