// The node connection records: names, the pipes of the used slots, the in
// and out counts, and the order of the records. The readers store them as
// written; the accumulation and the pipe numbering then take them at their
// word.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/check/check_scope.h"
#include "core/model/capacities.h"
#include "core/model/data_file.h"

namespace kanromo {

namespace {

// The layout of a record, as the indices used below show: field 1 is the name, 2 to 4 the
// successors of slots 1 to 3, 5 to 7 the diameters, 8 to 10 the lengths, 11 to 13 the pipe kinds,
// 14 the in count and 15 the out count.
const char* const kSection = "節点接続";
constexpr long long kFields = 15;
// Diameters below this many mm are not given diameters; exactly this one
// marks a pipe whose diameter is designed.
constexpr float kSmallestGivenMm = 10;
constexpr float kDesignMarkMm = 1;

// Accepts only whole numbers inside the closed range, e.g. 2 passes for 0 to 3, but 2.5 and 4 do
// not.
bool whole_between(float value, double low, double high) {
    return value >= low && value <= high && std::floor(value) == value;
}

class RecordCheck {
public:
    // entering_ is indexed by record number from 1, hence one slot more than the record count;
    // slot 0 is never used.
    explicit RecordCheck(CheckScope& s) : s_(s), m_(s.m), entering_(static_cast<size_t>(s.records()) + 1, 0) {}

    void run() {
        // All records must be checked before any in count, because every record's pipes add to
        // entering_ and check_in_count compares against the totals.
        for (long long r = 1; r <= s_.records(); ++r) check_record(r);
        for (long long r = 1; r <= s_.records(); ++r) check_in_count(r);
    }

private:
    long long at(long long r, long long field) const { return s_.field_index(kSection, r, kFields, field); }

    void check_record(long long r) {
        const std::string& name = m_.node_name[r];
        if (name.empty()) {
            s_.add(Severity::Error, kSection, at(r, 1), std::to_string(r) + " 件目",
                   "節点名が空です。空の行や余分な「,」も欄として読まれ、後の記録がずれるので、記録の欄を 15 ずつにしてください。");
        } else if (s_.record_of(name) != r) {
            s_.add(Severity::Error, kSection, at(r, 1), node_words(name),
                   "同じ節点名が " + std::to_string(s_.record_of(name)) +
                       " 件目にもあります。節点の表は名前で引くので、節点名は一つずつ違う名前にしてください。");
        }
        const float out = m_.node_out_count[r];
        long long used = 0;
        // An out count that is not a whole number from 0 to kSlotsPerNode leaves used at 0, so all
        // three slots are then checked as unused ones.
        if (!whole_between(out, 0, kSlotsPerNode)) {
            s_.add(Severity::Error, kSection, at(r, 15), node_words(name),
                   "出の数が " + number_words(out) + " です。節点から出る管路の数を 0 から 3 の整数で書いてください。");
        } else {
            used = static_cast<long long>(out);
        }
        for (long long k = 1; k <= kSlotsPerNode; ++k) {
            // Slots 1 to used must hold pipes; the slots after them must be empty.
            if (k > used)
                check_unused_slot(r, k, used);
            else
                check_pipe(r, k);
        }
    }

    void check_unused_slot(long long r, long long k, long long used) {
        const std::string& succ = m_.successor_name(k, r);
        // An unused slot is accepted only when its successor is empty and its diameter and length
        // are zero. The finding points at the successor field, or at the diameter field when the
        // successor is empty; for slot 2 that is field 3 or field 6.
        if (succ.empty() && m_.link_diameter(k, r) == 0 && m_.link_length(k, r) == 0) return;
        s_.add(Severity::Error, kSection, at(r, succ.empty() ? 4 + k : 1 + k), node_words(m_.node_name[r]),
               "出の数 " + std::to_string(used) + " を超える " + std::to_string(k) +
                   " 番目の管路（後続点「" + succ +
                   "」）は流量の集計にも上流管の表にも入りません。出の数を直すか、管路を前の欄に詰めてください。");
    }

    void check_pipe(long long r, long long k) {
        const std::string& name = m_.node_name[r];
        const std::string& succ = m_.successor_name(k, r);
        if (succ.empty()) {
            s_.add(Severity::Error, kSection, at(r, 1 + k), node_words(name),
                   "出の数は " + number_words(m_.node_out_count[r]) + " ですが " + std::to_string(k) +
                       " 番目の後続点がありません。後続点を書くか、出の数を直してください。");
            return;
        }
        const std::string pipe = pipe_words(name, succ);
        // b is the successor's record, or 0 for an unknown name; only known successors are counted
        // toward an in count or checked for twins.
        const long long b = s_.record_of(succ);
        if (b == 0) {
            s_.add(Severity::Error, kSection, at(r, 1 + k), pipe,
                   "後続点「" + succ + "」は節点接続にない名前です。綴りを直すか、その節点の記録を加えてください。");
        } else {
            entering_[static_cast<size_t>(b)] += 1;
            // A successor written before its upstream node is only a Note: the run stays right but
            // repeats its accumulation.
            if (b < r)
                s_.add(Severity::Note, kSection, at(r, 1 + k), pipe,
                       "後続点「" + succ + "」（" + std::to_string(b) + " 件目）が上流の節点（" + std::to_string(r) +
                           " 件目）より前に書かれているので、流量の集計が余分に繰り返されます。記録を上流から順に並べてください。");
        }
        if (b != 0) check_twin(r, k, b, pipe);
        // The diameter is checked before the kind so that a diameter error that already names the
        // kind suppresses the separate kind warning.
        bool kind_reported = check_diameter(r, k, pipe);
        const float length = m_.link_length(k, r);
        if (length <= 0)
            s_.add(Severity::Error, kSection, at(r, 7 + k), pipe,
                   "延長が " + number_words(length) + " です。損失水頭が 0 か負になるので、正の延長（m）を書いてください。");
        if (!kind_reported && !valid_kind(m_.link_kind(k, r)))
            s_.add(Severity::Warning, kSection, at(r, 10 + k), pipe,
                   "管種番号 " + number_words(m_.link_kind(k, r)) + " は管種 1～" + std::to_string(m_.pipe_kind_count) +
                       " のどれでもありません。口径がどの管種の範囲にも入らないとＣ値が決まらないので、管種の番号を書いてください。");
    }

    bool valid_kind(float kind) const { return whole_between(kind, 1, m_.pipe_kind_count); }

    // The diameter; returns whether a finding already names the pipe kind.
    bool check_diameter(long long r, long long k, const std::string& pipe) {
        const float d = m_.link_diameter(k, r);
        const long long field = 4 + k;
        // The cases are tried in order: non-positive, the design mark without design mode, the
        // mark in design mode (accepted), below 10 mm, inside some kind's range, then outside
        // every range with or without a valid kind.
        if (d <= 0) {
            s_.add(Severity::Error, kSection, at(r, field), pipe,
                   "口径が " + number_words(d) + " なので、この管路には管路番号が付かず計算から落ちます。口径（mm）を書いてください。");
            return false;
        }
        // A design_flag equal to 1 is taken to mean the diameters are designed; any other value
        // means they are given.
        const bool designed = m_.design_flag == 1;
        if (!designed && d == kDesignMarkMm) {
            s_.add(Severity::Error, kSection, at(r, field), pipe,
                   "口径 1 は設計する印ですが、制御レコードでは口径を与える設定です。口径を mm で書くか、管口を 0 にしてください。");
            return false;
        }
        if (designed && d == kDesignMarkMm) return false;
        if (d < kSmallestGivenMm) {
            s_.add(Severity::Warning, kSection, at(r, field), pipe,
                   "口径 " + number_words(d) + " は設計の印 1 でも 10 mm 以上の口径でもありません。口径を mm で書いてください。");
            return false;
        }
        if (within_some_kind(d)) return false;
        // A valid kind still supplies a C value, so a diameter outside every range is only a
        // warning here; the error below is the one case that returns true.
        if (valid_kind(m_.link_kind(k, r))) {
            s_.add(Severity::Warning, kSection, at(r, field), pipe,
                   "口径 " + number_words(d) +
                       " mm はどの管種の口径範囲（最小口径以上、上限未満）にも入りません。管種番号の管種のＣ値で計算されるので、管種の範囲を確かめてください。");
            return false;
        }
        s_.add(Severity::Error, kSection, at(r, field), pipe,
               "口径 " + number_words(d) + " mm はどの管種の口径範囲にも入らず、管種番号 " +
                   number_words(m_.link_kind(k, r)) + " も管種にないので、Ｃ値が決まりません。管種の番号か口径範囲を直してください。");
        return true;
    }

    bool within_some_kind(float d) const {
        // Without both range tables, no diameter can be judged to be outside them, so it counts as
        // within.
        if (!m_.pipe_kind_dmin.exists() || !m_.pipe_kind_dmax.exists()) return true;
        // Only kinds up to the smaller of pipe_kind_count and the dmax table's upper bound are
        // tried. Each range is half-open, e.g. dmin 50 and dmax 100 accept 50 but not 100.
        for (long long t = 1; t <= std::min<long long>(m_.pipe_kind_count, m_.pipe_kind_dmax.upper()); ++t)
            if (d >= m_.pipe_kind_dmin[t] && d < m_.pipe_kind_dmax[t]) return true;
        return false;
    }

    void check_twin(long long r, long long k, long long b, const std::string& pipe) {
        // The key puts the smaller record first, so pipes r→b and b→r share a key; with base
        // kMaxNodeRecords + 1, records 2 and 5 give 2·base + 5 either way. The stored value is the
        // first record that wrote the pair.
        auto [it, fresh] = pairs_.emplace(std::min(r, b) * (kMaxNodeRecords + 1) + std::max(r, b), r);
        if (fresh) return;
        s_.add(Severity::Warning, kSection, at(r, 1 + k), pipe,
               "同じ二つの節点の間の管路が " + std::to_string(it->second) +
                   " 件目にもあります。管網の辺はどちらか一本にしか結び付かないので、一本にまとめてください。");
    }

    void check_in_count(long long r) {
        const long long entering = entering_[static_cast<size_t>(r)];
        const float in = m_.node_in_count[r];
        const std::string& name = m_.node_name[r];
        // The in count must equal the number of pipes whose successor is this record, as counted
        // in entering_ by check_pipe.
        if (in != static_cast<float>(entering))
            s_.add(Severity::Error, kSection, at(r, 14), node_words(name),
                   "入の数が " + number_words(in) + " ですが、この節点を後続点とする管路は " + std::to_string(entering) +
                       " 本です。流量の集計が待ち続けるか誤って分かれるので、入の数を " + std::to_string(entering) +
                       " にしてください。");
        // Reported even when the in count matches, since more than kSlotsPerNode entering pipes is
        // wrong however it is written.
        if (entering > kSlotsPerNode)
            s_.add(Severity::Error, kSection, at(r, 14), node_words(name),
                   "この節点に入る管路が " + std::to_string(entering) +
                       " 本あります。入る管路は 3 本までなので、節点を分けてください。");
    }

    CheckScope& s_;
    const NetworkModel& m_;
    std::vector<long long> entering_;
    std::unordered_map<long long, long long> pairs_;  // by the records of a pipe's two ends
};

}  // namespace

void check_connection_records(CheckScope& s) {
    // Records and node names exist only once the section was read to its end record, so this step
    // is skipped before then.
    if (!s.complete(kSection)) return;
    RecordCheck(s).run();
}

// The end record "E" takes 15 fields like any other record: written short,
// it takes the next lines too, and with them the next section's comment
// lines or even its marker.
void check_end_record(CheckScope& s) {
    // The end record is read as record records()+1 in the same 15-field layout; with the table
    // full, there is no such record to look at.
    if (!s.complete(kSection) || s.records() >= kMaxNodeRecords) return;
    const long long e = s.records() + 1;
    const long long first = s.field_index(kSection, e, kFields, 1);
    if (first < 0) return;
    const long long line = s.trace.fields[static_cast<size_t>(first)].line;
    for (long long f = 2; f <= kFields; ++f) {
        const long long i = s.field_index(kSection, e, kFields, f);
        // Fields on the E's own line are fine; the first field that lies on a later line shows
        // that the record was written short.
        if (i < 0 || s.trace.fields[static_cast<size_t>(i)].line == line) continue;
        bool marker = false;
        // The scan covers the rest of the end record's fields for the next section's "*" marker,
        // which decides whether the finding is an error or a warning.
        for (long long g = f; g <= kFields; ++g) {
            const long long j = s.field_index(kSection, e, kFields, g);
            if (j >= 0 && s.trace.fields[static_cast<size_t>(j)].text == "*") marker = true;
        }
        const std::string words = "終わりの記録「E」の欄が 15 に足りず、" +
                                  std::to_string(s.trace.fields[static_cast<size_t>(i)].line) +
                                  " 行目からも記録の欄として読まれました。";
        if (marker)
            s.add(Severity::Error, kSection, i, "",
                  words + "次の節の区切り「*」まで取られて管網構成が読み違えられるので、「E」の行を 15 欄にしてください。");
        else
            s.add(Severity::Warning, kSection, i, "",
                  words + "次の節の注釈行が飲み込まれているので、「E」の行を 15 欄（E,,,,0,0,0,0,0,0,0,0,0,0,0）にしてください。");
        // Only the first field that spilled onto a later line is reported.
        return;
    }
}

// When the section was not read to its end record, the most common cause is
// a record that slid: a blank line or a field too many or too few makes
// every later record begin in the wrong field, until the file ends. The
// first record whose name field is empty or a number shows where.
void check_slid_records(CheckScope& s) {
    // This step looks only where the connection step cannot: a section that was not read to its
    // end.
    if (s.complete(kSection)) return;
    std::string normalized;
    for (long long r = 1; r <= kMaxNodeRecords; ++r) {
        const long long i = s.field_index(kSection, r, kFields, 1);
        // The scan stops where the traced fields run out, with nothing reported.
        if (i < 0) return;
        const std::string& name = s.trace.fields[static_cast<size_t>(i)].text;
        if (!name.empty()) {
            // A number is a fine node name; here it only counts when the
            // record begins on the line where the one before it ended.
            if (r == 1 || !parse_data_number(name, normalized)) continue;
            const long long before = s.field_index(kSection, r - 1, kFields, kFields);
            // A numeric name that starts a new line is taken as a real node name; only one on the
            // same line as the previous record's last field counts as slid.
            if (s.trace.fields[static_cast<size_t>(before)].line != s.trace.fields[static_cast<size_t>(i)].line)
                continue;
        }
        s.add(Severity::Error, kSection, i, std::to_string(r) + " 件目",
              "この記録は節点名の欄が「" + name +
                  "」で、ここから後の記録がずれて終わりの「E」まで届いていません。空の行や余分な「,」を消し、記録の欄を 15 ずつにしてください。");
        // Only the first slid record is reported, since every later one slides with it.
        return;
    }
}

}  // namespace kanromo
