// The entries of the WebAssembly module: one whole calculation with the
// services of the JavaScript host (the page or the Node entry), called with
// the name of the data file the host reads, then the profile drawings of
// that run, drawn when the host first asks for them (the Node entry never
// does); and the data-file check of a file the host reads. The host calls
// one of them once per module instance, as every calculation starts the
// program afresh.

#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include "core/calculation.h"
#include "core/check/check_data_file.h"
#include "core/check/check_format.h"
#include "core/model/data_file.h"
#include "core/model/flag_values.h"
#include "core/model/run_context.h"
#include "core/profile/profile_document.h"
#include "core/profile/svg_page.h"
#include "core/results/results_collector.h"
#include "programs/host/check_exit_code.h"
#include "programs/host/exit_code.h"
#include "programs/web/host_bridge.h"
#include "programs/web/web_services.h"

namespace {

using kanromo::RunResults;

// The cases the profile drawings show: those of the final pass (the design
// pass's cases are not drawn, so they are not collected).
class FinalPassCollector : public kanromo::CaseObserver {
public:
    void case_computed(const kanromo::RunContext& ctx) override {
        if (ctx.model.diameters_fixed != kanromo::kDesignPass) collector_.case_computed(ctx);
    }
    const RunResults& results() const { return collector_.results(); }

private:
    kanromo::ResultsCollector collector_;
};

// What the last entry left for the host to fetch.
struct EntryResults {
    std::unique_ptr<FinalPassCollector> run_results;  // of a finished run, until drawn
    std::vector<std::string> profile_pages;           // SVG documents
    std::string check_output;                // findings as text or JSON
    std::string check_fault;                 // why the file could not be checked
};

EntryResults& entry_results() {
    static EntryResults results;
    return results;
}

// The profile drawings of a finished run, as `kanromo --profile` draws them:
// the overview of every case of the final pass and a page per loop or route.
std::vector<std::string> profile_pages(const kanromo::RunResults& results) {
    const kanromo::profile::Document document = kanromo::profile::profile_document(results, 0.0);
    std::vector<std::string> pages;
    pages.reserve(document.pages.size());
    for (const kanromo::profile::Page& page : document.pages)
        pages.push_back(kanromo::profile::svg_page(page, document.font));
    return pages;
}

}  // namespace

extern "C" {

// The exit code of the command line: 0 normal end, 1 error exit, 2 いいえ.
// With `collect_results` the run keeps what its profile drawings need.
EMSCRIPTEN_KEEPALIVE int kanromo_run(const char* data_file_name, int collect_results) {
    using namespace kanromo;
    web::HostLog log;
    web::HostPrompter prompter;
    web::HostClock clock;
    web::HostFiles files;
    web::HostPrinters printers;
    Services services;
    services.log_view = &log;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &files;
    services.printers = &printers;
    auto collector = std::make_unique<FinalPassCollector>();
    if (collect_results != 0) services.case_observer = collector.get();
    RunContext ctx(services);
    ctx.model.input_file_name = data_file_name;
    const RunOutcome outcome = run_calculation(ctx);
    if (outcome == RunOutcome::Finished && collect_results != 0) entry_results().run_results = std::move(collector);
    return exit_code(outcome);
}

// After a finished run: how many profile pages it draws (drawn at the first
// call), and page `index` (from 0) as an SVG document.
EMSCRIPTEN_KEEPALIVE int kanromo_profile_page_count() {
    EntryResults& out = entry_results();
    if (out.run_results) {
        out.profile_pages = profile_pages(out.run_results->results());
        out.run_results.reset();
    }
    return static_cast<int>(out.profile_pages.size());
}

EMSCRIPTEN_KEEPALIVE const char* kanromo_profile_page(int index) {
    const std::vector<std::string>& pages = entry_results().profile_pages;
    if (index < 0 || index >= static_cast<int>(pages.size())) return "";
    return pages[static_cast<std::size_t>(index)].c_str();
}

// The data-file check (チェック) of the file the host reads under
// `data_file_name`, as `kanromo --check [--json]`: returns its exit code
// (0 clean or 注意 only, 4 警告, 1 エラー or a file that cannot be read);
// the findings are then in kanromo_check_output, or why the file could not
// be read in kanromo_check_fault.
EMSCRIPTEN_KEEPALIVE int kanromo_check(const char* data_file_name, int as_json) {
    using namespace kanromo;
    EntryResults& out = entry_results();
    out.check_output.clear();
    out.check_fault.clear();
    std::string bytes;
    if (!web::host_read_data_file(data_file_name, bytes)) {
        out.check_fault =
            std::string("データファイル「") + data_file_name + "」を開けません（ファイルがないか、読めません）";
        return kCheckExitError;
    }
    if (bytes.size() > kMaxDataFileBytes) {
        out.check_fault = data_file_too_large(data_file_name);
        return kCheckExitError;
    }
    const std::vector<CheckFinding> findings = check_data_file(bytes);
    out.check_output = as_json != 0 ? findings_json(findings) : findings_text(findings);
    return check_exit_code(worst_severity(findings));
}

EMSCRIPTEN_KEEPALIVE const char* kanromo_check_output() { return entry_results().check_output.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* kanromo_check_fault() { return entry_results().check_fault.c_str(); }

// How many bytes of a data file the host hands over: one beyond the limit
// tells the run that the file is too large.
EMSCRIPTEN_KEEPALIVE double kanromo_data_file_read_limit() {
    return static_cast<double>(kanromo::kMaxDataFileBytes + 1);
}

EMSCRIPTEN_KEEPALIVE const char* kanromo_version() { return KANROMO_VERSION; }
}
