#pragma once
// What the steps of the data-file check share: the model the readers
// filled, the trace of the fields they read, the nodes by name, and the
// list the findings go to, each placed at the line and field of the data
// file it concerns.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/check/check_finding.h"
#include "core/model/field_trace.h"
#include "core/model/network_model.h"

namespace kanromo {

class CheckScope {
public:
    // `failed_section`: the section whose reading ended with a hard error
    // (empty when the whole file was read); `read_whole`: whether it was.
    CheckScope(const NetworkModel& model, const FieldTrace& trace, std::vector<CheckFinding>& findings,
               std::string failed_section, bool read_whole);

    const NetworkModel& m;
    const FieldTrace& trace;

    // Whether the section was read to its end: every section when the file
    // was read whole, otherwise those begun before the one that failed.
    bool complete(std::string_view section) const;

    // The trace index of field `field` (from 1) of record `record` (from 1)
    // of a section whose records have `per_record` fields; -1 when the
    // section or the field was not read.
    long long field_index(std::string_view section, long long record, long long per_record, long long field) const;

    // Adds a finding at the traced field `index` (the file as a whole when
    // -1).
    void add(Severity severity, std::string_view section, long long index, std::string element, std::string message);

    // Record 1..node_count of the connection section named `name` first, or
    // 0 when no record has that name.
    long long record_of(const std::string& name) const;

    // Connection records 1..node_count (0 until the section was read whole).
    long long records() const { return records_; }

private:
    std::vector<CheckFinding>& findings_;
    std::string failed_section_;
    bool read_whole_;
    long long records_ = 0;
    std::unordered_map<std::string, long long> record_by_name_;
    std::unordered_map<std::string, size_t> first_field_of_section_;
};

// The words of the findings: "節点「3」", "管路 2 → 3".
std::string node_words(const std::string& name);
std::string pipe_words(const std::string& from, const std::string& to);
// A number as the data file would write it: 12, 0.5, -3.
std::string number_words(float value);

// The steps of the check, each over the sections it needs.
void check_number_fields(CheckScope& s);
void check_parameters(CheckScope& s);
void check_connection_records(CheckScope& s);
void check_end_record(CheckScope& s);
void check_slid_records(CheckScope& s);
void check_loop_list(CheckScope& s);
void check_node_tables(CheckScope& s);
void check_named_nodes(CheckScope& s);

}  // namespace kanromo
