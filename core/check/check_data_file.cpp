// The data-file check: the readers of the calculation run over quiet
// services with a trace of every field they read; then each step of the
// check looks through what they stored.

#include "core/check/check_data_file.h"

#include <algorithm>
#include <new>

#include "core/calculation.h"
#include "core/check/check_scope.h"
#include "core/check/quiet_services.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/text/text_encoding.h"

namespace kanromo {

namespace {

const std::string kSectionSuffix = "の節";

// The section a reader was in, without the words "の節" its stage name ends
// with.
std::string section_of_stage(const std::string& stage) {
    if (stage.size() > kSectionSuffix.size() &&
        stage.compare(stage.size() - kSectionSuffix.size(), kSectionSuffix.size(), kSectionSuffix) == 0)
        return stage.substr(0, stage.size() - kSectionSuffix.size());
    return stage;
}

CheckFinding hard_error(const RunContext& ctx, const std::string& detail) {
    CheckFinding f;
    f.severity = Severity::Error;
    f.line = ctx.data.last_field_line() > 0 ? ctx.data.last_field_line() : ctx.data.line_number();
    f.section = section_of_stage(ctx.stage);
    f.message = detail + "。ここで読むのをやめたので、ここより後の節は調べていません。";
    return f;
}

using CheckStep = void (*)(CheckScope&);

// In the order of the sections they look at; each step looks only at
// sections read to their end.
constexpr CheckStep kSteps[] = {
    check_number_fields, check_parameters,  check_connection_records, check_end_record,
    check_slid_records,  check_loop_list,   check_node_tables,        check_named_nodes,
};

}  // namespace

std::vector<CheckFinding> check_data_file(std::string_view file_bytes) {
    std::vector<CheckFinding> findings;
    if (file_bytes.size() > kMaxDataFileBytes) {
        CheckFinding f;
        f.severity = Severity::Error;
        f.message = data_file_too_large("") + "。";
        findings.push_back(f);
        return findings;
    }
    DiscardingFileSystem files;
    DiscardingPrinters printers;
    RunContext ctx(quiet_services(files, printers));
    FieldTrace trace;
    bool read_whole = false;
    std::string failed_section;
    try {
        ctx.data.open(decode_data_file(file_bytes));
        // A field takes three bytes or more ("1,\r\n" is four).
        trace.fields.reserve(file_bytes.size() / 3);
        ctx.data.trace_fields(&trace);
        read_data_sections(ctx);
        read_whole = true;
    } catch (const RunError& e) {
        findings.push_back(hard_error(ctx, e.what()));
        failed_section = section_of_stage(ctx.stage);
    } catch (const std::bad_alloc&) {
        findings.push_back(hard_error(ctx, "メモリが足りません"));
        failed_section = section_of_stage(ctx.stage);
    }
    ctx.data.trace_fields(nullptr);

    CheckScope scope(ctx.model, trace, findings, failed_section, read_whole);
    for (CheckStep step : kSteps) {
        // A table the step needs that the reading never made (it stopped
        // before) leaves that step out; the others still run.
        try {
            step(scope);
        } catch (const RunError&) {
        }
    }
    std::stable_sort(findings.begin(), findings.end(), [](const CheckFinding& a, const CheckFinding& b) {
        return a.line != b.line ? a.line < b.line : a.field < b.field;
    });
    return findings;
}

}  // namespace kanromo
