// The parameter sections: values the computation divides by or compares
// with, which the readers take as written.

#include <algorithm>

#include "core/check/check_scope.h"

namespace kanromo {

namespace {

// Case 1 has a label of its own; any later case c is labelled as day c − 1, so case 3 gives "2日目".
std::string case_words(long long c) { return c == 1 ? "普通期" : std::to_string(c - 1) + "日目"; }

// Reports each of the first count entries that is not above zero. NaN fails the test too, since
// `table[c] > 0` is false for it. Each entry is one field per record, hence field_index(section,
// c, 1, 1). Nothing is checked unless the section was read in full and the table exists.
void check_list_positive(CheckScope& s, const char* section, const Table1<float>& table, long long count,
                         const std::string& what, const std::string& mend) {
    if (!s.complete(section) || !table.exists()) return;
    // Bounding by table.upper() as well keeps a table shorter than the case count from being read
    // past its end.
    for (long long c = 1; c <= std::min(count, table.upper()); ++c) {
        if (table[c] > 0) continue;
        s.add(Severity::Error, section, s.field_index(section, c, 1, 1), case_words(c),
              what + "が " + number_words(table[c]) + " です。" + mend);
    }
}

}  // namespace

void check_parameters(CheckScope& s) {
    const NetworkModel& m = s.m;
    // A non-positive accuracy is only a warning. The field is the first of the six in the first
    // level record.
    if (s.complete("水位レコード") && m.accuracy <= 0)
        s.add(Severity::Warning, "水位レコード", s.field_index("水位レコード", 1, 6, 1), "",
              "計算精度が " + number_words(m.accuracy) +
                  " です。管網の補正は水頭の差がこれ以下になるまで繰り返すので、0.001 のような正の値にしてください。");
    // Checked only when flow_option is not 1, the same condition under which the area table is
    // present.
    if (s.complete("散水パラメータ") && m.flow_option != 1 && m.irrigation_efficiency <= 0)
        s.add(Severity::Error, "散水パラメータ", s.field_index("散水パラメータ", 1, 4, 1), "",
              "散水効率が " + number_words(m.irrigation_efficiency) +
                  " です。需要量はこれで割るので、0.85 のような正の値にしてください。");
    if (s.complete("Ｃ値") && m.pipe_kind_c.exists()) {
        for (long long t = 1; t <= std::min<long long>(m.pipe_kind_count, m.pipe_kind_c.upper()); ++t) {
            if (m.pipe_kind_c[t] > 0) continue;
            s.add(Severity::Error, "Ｃ値", s.field_index("Ｃ値", t, 1, 1), "管種 " + std::to_string(t),
                  "Ｃ値が " + number_words(m.pipe_kind_c[t]) + " です。損失水頭はＣ値で割るので、130 のような正の値にしてください。");
        }
    }
    if (s.complete("管種の口径上限") && m.pipe_kind_dmin.exists() && m.pipe_kind_dmax.exists()) {
        for (long long t = 1; t <= std::min<long long>(m.pipe_kind_count, m.pipe_kind_dmax.upper()); ++t) {
            // Passes only when the minimum is strictly below the upper limit: equal, reversed or
            // NaN values all warn.
            if (m.pipe_kind_dmin[t] < m.pipe_kind_dmax[t]) continue;
            s.add(Severity::Warning, "管種の口径上限", s.field_index("管種の口径上限", t, 1, 1),
                  "管種 " + std::to_string(t),
                  "口径上限 " + number_words(m.pipe_kind_dmax[t]) + " が最小口径 " + number_words(m.pipe_kind_dmin[t]) +
                      " より大きくないので、この管種はどの口径にも選ばれません。上限を最小口径より大きくしてください。");
        }
    }
    // The trial diameter and trial gradient lists matter only when design_flag is 1. Every case up
    // to case_count must then have a positive value.
    if (m.design_flag != 1) return;
    check_list_positive(s, "仮口径", m.trial_diameter, m.case_count, "口径を設計するケースの仮口径",
                        "設計の試算はこの口径から始まるので、150 のような正の値（mm）を書いてください。");
    check_list_positive(s, "仮勾配", m.trial_gradient, m.case_count, "口径を設計するケースの仮動水勾配",
                        "設計の口径はこの勾配から求めるので、3.0 のような正の値（‰）を書いてください。");
}

}  // namespace kanromo
