/*
 * Builds the shared view that the check steps work from. At construction it maps each traced
 * section to the index of its first field and, once the connection section is complete, maps each
 * node name to its record. Steps turn a section, record and field number into a trace index with
 * field_index, and add turns that index back into a line and a position on that line.
 */
#include "core/check/check_scope.h"

#include <algorithm>

#include "core/text/field_format.h"

namespace kanromo {

CheckScope::CheckScope(const NetworkModel& model, const FieldTrace& field_trace, std::vector<CheckFinding>& findings,
                       std::string failed_section, bool read_whole)
    : m(model),
      trace(field_trace),
      findings_(findings),
      failed_section_(std::move(failed_section)),
      read_whole_(read_whole) {
    // emplace keeps the first entry, so if a section name is traced twice, the earlier start wins.
    for (const TracedSection& t : trace.sections) first_field_of_section_.emplace(t.name, t.first_field);
    // The node count is set only when the connection section has been read
    // to its end record; before that the check knows no nodes.
    if (complete("節点接続") && m.node_name.exists()) {
        const double n = m.node_count;
        // A fractional count is truncated, e.g. 3.7 gives 3 records, and it is clamped to the name
        // table's upper bound; a count below 1 gives no records at all.
        records_ = n >= 1 ? std::min(static_cast<long long>(n), m.node_name.upper()) : 0;
        // A repeated name keeps its earliest record, because emplace never overwrites; record_of
        // and the duplicate-name check depend on this.
        for (long long r = 1; r <= records_; ++r) record_by_name_.emplace(m.node_name[r], r);
    }
}

bool CheckScope::complete(std::string_view section) const {
    if (read_whole_) return true;
    // Without a whole read, a section counts as complete only if it was traced and is not the one
    // that failed, since the failed section was traced too.
    if (section == failed_section_) return false;
    return first_field_of_section_.count(std::string(section)) != 0;
}

long long CheckScope::field_index(std::string_view section, long long record, long long per_record,
                                  long long field) const {
    auto it = first_field_of_section_.find(std::string(section));
    if (it == first_field_of_section_.end()) return -1;
    // Records lie end to end, e.g. with 15 fields per record and the section starting at index 40,
    // record 2 field 3 is 40 + 15 + 2 = 57.
    const long long index = static_cast<long long>(it->second) + (record - 1) * per_record + (field - 1);
    return index >= 0 && index < static_cast<long long>(trace.fields.size()) ? index : -1;
}

void CheckScope::add(Severity severity, std::string_view section, long long index, std::string element,
                     std::string message) {
    CheckFinding f;
    f.severity = severity;
    f.section = std::string(section);
    f.element = std::move(element);
    f.message = std::move(message);
    // An index of -1 or one past the trace leaves line and field at 0, which places the finding at
    // the whole file.
    if (index >= 0 && index < static_cast<long long>(trace.fields.size())) {
        const size_t i = static_cast<size_t>(index);
        f.line = trace.fields[i].line;
        // The field's place on its line: the fields read before it on the
        // same line, plus one.
        size_t first = i;
        while (first > 0 && trace.fields[first - 1].line == f.line) --first;
        // E.g. if trace entries 10 to 14 share a line and index is 12, the walk stops at 10 and
        // the field is 12 - 10 + 1 = 3.
        f.field = static_cast<long long>(i - first) + 1;
    }
    findings_.push_back(std::move(f));
}

long long CheckScope::record_of(const std::string& name) const {
    auto it = record_by_name_.find(name);
    return it == record_by_name_.end() ? 0 : it->second;
}

std::string node_words(const std::string& name) { return "節点「" + name + "」"; }

std::string pipe_words(const std::string& from, const std::string& to) { return "管路 " + from + " → " + to; }

std::string number_words(float value) { return plain_number_text(value); }

}  // namespace kanromo
