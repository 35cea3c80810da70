/*
 * Builds the Japanese error details for table indices out of range, tables that could not be
 * sized, and index values that are not usable numbers. Every detail is thrown as a RunError with
 * add_stage set, so the error exit appends the stage that was running. Each message draws on the
 * table's words from table_words: the table's description and the kinds of its indices. A table
 * without entries of its own is called "計算に使う値", with no index kind.
 */
#include "core/model/table.h"

#include <cmath>

#include "core/model/table_words.h"

namespace kanromo {

namespace {

// The words of a table; a table without words of its own is still named in
// plain words, if less precisely.
TableWords words_or_plain(const char* table) {
    if (const TableWords* w = table_words(table)) return *w;
    return TableWords{table, "計算に使う値", TableIndex::None};
}

// "（管種は 10 までです）" for the indices beyond their range; a negative index
// is below every range.
std::string limits_text(long long index_a, long long upper_a, TableIndex a, long long index_b = 0,
                        long long upper_b = 0, TableIndex b = TableIndex::None) {
    // A negative index replaces the range text altogether, even when the other index is past its
    // limit.
    if (index_a < 0 || index_b < 0) return "（番号が負です）";
    std::string limits;
    if (index_a > upper_a) limits = index_limit(a, upper_a);
    // Only the indices past their upper bound are listed, joined by "、"; with both over, both
    // limits appear.
    if (index_b > upper_b) limits += (limits.empty() ? "" : "、") + index_limit(b, upper_b);
    return "（" + limits + "です）";
}

std::string missing_table(const TableWords& w, const std::string& element) {
    return std::string(w.what) + "の表がないため、" + followed_by(element, "を扱えません");
}

}  // namespace

void throw_table_index_error(const char* table, long long index, long long upper) {
    const TableWords w = words_or_plain(table);
    const std::string element = index_phrase(w.a, index);
    // An upper bound below zero means the table was never made, so the detail says the table is
    // missing rather than out of range.
    if (upper < 0) throw RunError(missing_table(w, element), true);
    throw RunError(followed_by(element, "が") + w.what + "の表の範囲を超えています" + limits_text(index, upper, w.a),
                   true);
}

void throw_table_index_error(const char* table, long long a, long long b, long long upper_a, long long upper_b) {
    const TableWords w = words_or_plain(table);
    const std::string element = index_phrase(w.a, a, w.b, b);
    if (upper_a < 0 || upper_b < 0) throw RunError(missing_table(w, element), true);
    throw RunError(followed_by(element, "が") + w.what + "の表の範囲を超えています" +
                       limits_text(a, upper_a, w.a, b, upper_b, w.b),
                   true);
}

void throw_table_size_error(const char* table, long long upper) {
    const TableWords w = words_or_plain(table);
    throw RunError(std::string(w.what) + "の表を" + index_count(w.a) + " " + std::to_string(upper) +
                       " で作れません（件数が負か、大きすぎます）",
                   true);
}

void throw_table_size_error(const char* table, long long upper_a, long long upper_b) {
    const TableWords w = words_or_plain(table);
    throw RunError(std::string(w.what) + "の表を" + index_count(w.a) + " " + std::to_string(upper_a) + "、" +
                       index_count(w.b) + " " + std::to_string(upper_b) + " で作れません（件数が負か、大きすぎます）",
                   true);
}

long long table_index(double value, const char* table) {
    // The 9.0e15 bound keeps the value below 2^53, where every integer in a double is exact, and
    // well inside long long.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) {
        const TableWords w = words_or_plain(table);
        const std::string_view name = table;
        // A count names itself; a table, the number that walks it.
        const bool count = w.a == TableIndex::None || name.ends_with("_count");
        throw RunError(std::string(w.what) + (count ? "" : "の表の番号") + "が数ではないか、大きすぎます", true);
    }
    // nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
    // even: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<long long>(std::nearbyint(value));
}

}  // namespace kanromo
