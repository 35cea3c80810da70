// The node tables (area, given flows, miscellaneous-water units): rows in
// the order of the connection records, names that number the pipes, and the
// values the demand of a node is made of.

#include <cmath>
#include <unordered_map>

#include "core/check/check_scope.h"
#include "core/model/capacities.h"

namespace kanromo {

namespace {

const char* const kConnections = "節点接続";
const char* const kArea = "面積表";
const char* const kGivenFlow = "流量表";
const char* const kMiscUnits = "雑給水の単位数";

struct NodeTable {
    const char* section;
    long long per_record;
};

// The tables of the data file that list every node, as the control and
// level records make them present.
std::vector<NodeTable> present_tables(const NetworkModel& m) {
    std::vector<NodeTable> tables;
    if (m.flow_option != 1) tables.push_back({kArea, 5});
    if (m.flow_option != 0) tables.push_back({kGivenFlow, 2 + static_cast<long long>(m.case_count)});
    if (m.flow_option != 1 && m.misc_kind_count != 0) tables.push_back({kMiscUnits, 1 + m.misc_kind_count});
    return tables;
}

// Row r of a node table belongs to connection record r, whatever its name.
void check_row_order(CheckScope& s, const NodeTable& t) {
    const long long first = s.field_index(t.section, 1, t.per_record, 1);
    if (first < 0) return;
    for (long long r = 1; r <= s.records(); ++r) {
        const long long i = first + (r - 1) * t.per_record;
        if (i >= static_cast<long long>(s.trace.fields.size())) return;
        const std::string& name = s.trace.fields[static_cast<size_t>(i)].text;
        const std::string& own = s.m.node_name[r];
        if (name == own) continue;
        const long long other = s.record_of(name);
        if (other != 0)
            s.add(Severity::Error, t.section, i, node_words(name),
                  std::to_string(r) + " 行目は" + node_words(name) + "（節点接続の " + std::to_string(other) +
                      " 件目）ですが、この行のデータは " + std::to_string(r) + " 件目の" + node_words(own) +
                      "に使われます。節点接続と同じ順に並べてください。");
        else
            s.add(Severity::Error, t.section, i, node_words(name),
                  node_words(name) + "は節点接続にない名前です。この行のデータは " + std::to_string(r) + " 件目の" +
                      node_words(own) + "に使われ、この名前の管路には番号が付かないので、綴りを直してください。");
    }
}

// Pipes are numbered by the names of the last node table read: a slot whose
// ends are not both there once gets no number or two.
void check_pipe_numbering(CheckScope& s) {
    const NetworkModel& m = s.m;
    std::unordered_map<std::string, long long> listed;
    for (long long r = 1; r <= s.records(); ++r) listed[m.data_node_name[r]] += 1;
    for (long long r = 1; r <= s.records(); ++r) {
        for (long long k = 1; k <= kSlotsPerNode; ++k) {
            const std::string& succ = m.successor_name(k, r);
            if (!(m.link_diameter(k, r) > 0) || s.record_of(succ) == 0) continue;
            const long long numbers = listed[m.node_name[r]] * listed[succ];
            if (numbers == 1) continue;
            s.add(Severity::Error, kConnections, s.field_index(kConnections, r, 15, 1 + k),
                  pipe_words(m.node_name[r], succ),
                  numbers == 0 ? "この管路の節点の名前が節点の表にないので、管路番号が付かず計算から落ちます。節点の表の名前を直してください。"
                               : "この管路の節点の名前が節点の表に二度以上あるので、管路番号が " + std::to_string(numbers) +
                                     " 度付いて番号が飛びます。節点の表の名前を直してください。");
        }
    }
}

bool whole_between(float value, double low, double high) {
    return value >= low && value <= high && std::floor(value) == value;
}

void check_area_rows(CheckScope& s) {
    const NetworkModel& m = s.m;
    const long long days = static_cast<long long>(m.case_count) - 1;
    for (long long r = 1; r <= s.records(); ++r) {
        auto at = [&](long long field) { return s.field_index(kArea, r, 5, field); };
        const std::string who = node_words(m.node_name[r]);
        const float area = m.node_area[r];
        if (area < 0)
            s.add(Severity::Error, kArea, at(2), who,
                  "面積が " + number_words(area) + " です。需要量が負になるので、0 以上の面積（m2）を書いてください。");
        // The reader stores a puddling day d > 0 as its case column d + 1.
        const float stored = m.node_days[r];
        const double day = stored > 0 ? static_cast<double>(stored) - 1 : static_cast<double>(stored);
        if (day < 0 || day > static_cast<double>(days))
            s.add(Severity::Warning, kArea, at(4), who,
                  "代かき日 " + number_words(static_cast<float>(day)) + " が日数 0～" + std::to_string(days) +
                      " の外なので、この節点はどのケースでも代かきの水を受けません。水位レコードの日数の中の日を書いてください。");
        if (area > 0 && !whole_between(m.node_soil[r], 1, m.soil_count))
            s.add(Severity::Error, kArea, at(5), who,
                  "土壌番号 " + number_words(m.node_soil[r]) + " は土壌 1～" + std::to_string(m.soil_count) +
                      " のどれでもないので、この節点の需要量が 0 になります。土壌の番号を書いてください。");
    }
}

// Water enters at connection record 1: an outflow of its own there never
// reaches the pipes, so the accumulation never reaches the total.
void check_source_outflow(CheckScope& s) {
    const NetworkModel& m = s.m;
    if (s.records() < 1) return;
    const std::string words = "節点接続の 1 件目は水の入る節点ですが、流出量があります。1 件目の流出量は管路に乗らず流量の集計が終わらないので、";
    const std::string who = node_words(m.node_name[1]);
    if (m.flow_option != 1 && s.complete(kArea) && m.node_area[1] > 0)
        s.add(Severity::Error, kArea, s.field_index(kArea, 1, 5, 2), who, words + "面積を 0 にしてください。");
    if (m.flow_option == 1 && s.complete(kGivenFlow)) {
        for (long long j = 1; j <= m.case_count; ++j) {
            if (!(m.node_given_flow(j, 1) > 0)) continue;
            s.add(Severity::Error, kGivenFlow, s.field_index(kGivenFlow, 1, 2 + m.case_count, 2 + j), who,
                  words + "流量を 0 にしてください。");
            break;
        }
    }
    if (m.flow_option != 1 && m.misc_kind_count != 0 && s.complete(kMiscUnits) && m.node_misc_water[1] > 0)
        s.add(Severity::Error, kMiscUnits, s.field_index(kMiscUnits, 1, 1 + m.misc_kind_count, 1), who,
              words + "雑給水の単位数を 0 にしてください。");
}

}  // namespace

void check_node_tables(CheckScope& s) {
    if (s.records() == 0) return;
    bool all_read = true;
    for (const NodeTable& t : present_tables(s.m)) {
        if (!s.complete(t.section)) {
            all_read = false;
            continue;
        }
        check_row_order(s, t);
    }
    if (s.m.flow_option != 1 && s.complete(kArea)) check_area_rows(s);
    check_source_outflow(s);
    if (all_read) check_pipe_numbering(s);
}

namespace {

// What is wrong with the name of a sub-source or pressure point that is no
// node: an empty name is most often a blank line read as a field.
std::string unknown_name_words(const std::string& name, const std::string& what) {
    if (name.empty())
        return what + "の節点名が空です。空の行や余分な「,」も欄として読まれ、後の欄がずれるので、消してください。";
    return what + "の節点は節点接続にない名前なので、";
}

}  // namespace

// Sub-sources and pressure points are found by name when a case is
// computed; a name that is no node is never found, without a word.
void check_named_nodes(CheckScope& s) {
    const NetworkModel& m = s.m;
    if (s.records() == 0) return;
    if (m.sub_source_count > 0 && s.complete("副水源") && m.sub_source_node.exists()) {
        for (long long k = 1; k <= m.sub_source_count; ++k) {
            if (s.record_of(m.sub_source_node[k]) != 0) continue;
            s.add(Severity::Error, "副水源", s.field_index("副水源", k, 1 + m.case_count, 1),
                  node_words(m.sub_source_node[k]),
                  m.sub_source_node[k].empty() ? unknown_name_words("", "副水源")
                                               : unknown_name_words(m.sub_source_node[k], "副水源") +
                                                     "この水は網に入りません。綴りを直してください。");
        }
    }
    if (m.pressure_point_count > 0 && s.complete("加減圧点") && m.pressure_node_name.exists()) {
        for (long long p = 1; p <= m.pressure_point_count; ++p) {
            if (s.record_of(m.pressure_node_name[p]) != 0) continue;
            s.add(Severity::Error, "加減圧点", s.field_index("加減圧点", p, 2, 1), node_words(m.pressure_node_name[p]),
                  m.pressure_node_name[p].empty()
                      ? unknown_name_words("", "加減圧点")
                      : unknown_name_words(m.pressure_node_name[p], "加減圧点") +
                            "ポンプも減圧弁も置かれません。綴りを直してください。");
        }
    }
}

}  // namespace kanromo
