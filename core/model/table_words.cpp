/*
 * Holds the Japanese words for every table and count of the network model, and builds from them
 * the phrases that error details use. kWords pairs each name in the program with what the table
 * holds and the kinds of its one or two indices, and table_words looks an entry up by that name.
 * words_of maps a kind of index to five pieces of text. From these, index_phrase, index_limit and
 * index_count put together phrases such as "管種 11", "管種は 10 まで" and "管種の数". The two-index
 * index_phrase puts the phrase for b before the one for a, joined by "の", and followed_by adds a
 * space after a trailing number.
 */
#include "core/model/table_words.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace kanromo {

namespace {

using I = TableIndex;

// Every table of the network model, and the counts that the stages turn
// into indices.
const TableWords kWords[] = {
    // Irrigation parameters.
    {"soil_name", "土壌名", I::Soil},
    {"soil_puddling_depth", "土壌の代かき減水深", I::Soil},
    {"soil_management_depth", "土壌の管理減水深", I::Soil},
    {"soil_ordinary_depth", "土壌の普通期減水深", I::Soil},
    {"sub_source_node", "副水源の節点名", I::SubSource},
    {"sub_source_flow", "副水源の水量", I::Case, I::SubSource},
    // Title, cases, pipe kinds, diameters, design criteria.
    {"case_name", "ケース名", I::Case},
    {"pipe_kind_name", "管種名", I::PipeKind},
    {"pipe_kind_c", "管種のＣ値", I::PipeKind},
    {"pipe_kind_dmin", "管種の最小口径", I::PipeKind},
    {"pipe_kind_dmax", "管種の口径上限", I::PipeKind},
    {"diameter_list", "標準口径", I::Diameter},
    {"diameter_dmin", "標準口径の下限（Ｄmin）", I::Diameter},
    {"diameter_dmax", "標準口径の上限（Ｄmax）", I::Diameter},
    {"trial_diameter", "仮口径", I::Case},
    {"trial_gradient", "仮勾配", I::Case},
    // Node connections.
    {"node_name", "節点名", I::Node},
    {"successor_name", "接続先の節点名", I::Slot, I::Node},
    {"link_diameter", "接続先への管の口径", I::Slot, I::Node},
    {"link_length", "接続先への管の長さ", I::Slot, I::Node},
    {"link_kind", "接続先への管の管種", I::Slot, I::Node},
    {"node_in_count", "節点に入る管の数", I::Node},
    {"node_out_count", "節点から出る管の数", I::Node},
    {"data_node_name", "節点データの節点名", I::Node},
    {"node_count", "節点の数", I::None},
    {"pipe_count", "管の数", I::None},
    // Loop list.
    {"loop_list_entry", "管網構成の記入", I::ListEntry},
    {"loop_link_count", "管網の管の数", I::Loop},
    {"max_loop_links", "一つの管網の管の数の最大", I::None},
    {"loop_number", "管網番号", I::Loop},
    {"loop_link_from", "管網の管の始点", I::Link, I::Loop},
    {"loop_link_to", "管網の管の終点", I::Link, I::Loop},
    {"loop_is_open", "管網が閉じているかどうか", I::Loop},
    {"loop_node_sequence", "管網構成の節点", I::ListNode},
    {"group_node_count", "管網構成の組の節点の数", I::Loop},
    // Node data.
    {"node_ground_height", "節点の地盤高", I::Node},
    {"node_area", "節点の面積", I::Node},
    {"node_days", "節点の代かき日", I::Node},
    {"node_soil", "節点の土壌", I::Node},
    {"node_misc_water", "節点の雑給水量", I::Node},
    {"node_given_flow", "節点の流量", I::Case, I::Node},
    // Miscellaneous water, pressure points.
    {"misc_kind_name", "雑給水の種類名", I::MiscKind},
    {"misc_kind_unit", "雑給水の単位水量", I::MiscKind},
    {"node_misc_units", "節点の雑給水の単位数", I::MiscKind, I::Node},
    {"node_misc_water_by_kind", "節点の種類別の雑給水量", I::MiscKind, I::Node},
    {"pressure_node_name", "加減圧点の節点名", I::PressurePoint},
    {"pressure_change", "加減圧点の値", I::PressurePoint},
    // Derived pipe tables.
    {"link_pipe_number", "接続先への管の管番号", I::Slot, I::Node},
    {"node_upstream_pipe", "節点に入る管の管番号", I::Entry, I::Node},
    {"loop_link_reversed", "管網の管の向き", I::Link, I::Loop},
    {"loop_link_pipe", "管網の管の管番号", I::Link, I::Loop},
    {"loop_link_input_diameter", "管網の管の入力の口径", I::Link, I::Loop},
    {"loop_link_diameter", "管網の管の口径", I::Link, I::Loop},
    {"loop_link_length", "管網の管の長さ", I::Link, I::Loop},
    {"loop_link_kind", "管網の管の管種", I::Link, I::Loop},
    {"loop_link_kind_name", "管網の管の管種名", I::Link, I::Loop},
    {"loop_link_max_diameter", "管網の管の設計口径の最大", I::Link, I::Loop},
    {"loop_link_sized_diameter", "管網の管の丸める前の設計口径", I::Link, I::Loop},
    // Per case: demands and flows.
    {"correction_count", "ケースの流量修正の回数", I::None},
    {"node_outflow", "節点の流出量", I::Node},
    {"demand_normal", "節点の普通期の需要量", I::Node},
    {"demand_management", "節点の管理用水の需要量", I::Node},
    {"demand_puddling", "節点の代かきの需要量", I::Node},
    {"demand_misc", "節点の雑給水の需要量", I::Node},
    {"demand_given", "節点の指定の流量", I::Node},
    {"up_pipe_flow", "節点に入る管の流量", I::Entry, I::Node},
    {"down_pipe_flow", "接続先への管の流量", I::Slot, I::Node},
    {"node_through_flow", "節点を通る流量", I::Node},
    // Per case: the loop correction.
    {"loop_link_flow", "管網の管の流量", I::Link, I::Loop},
    {"loop_link_head_loss", "管網の管の損失水頭", I::Link, I::Loop},
    {"loop_link_c_value", "管網の管のＣ値", I::Link, I::Loop},
    {"loop_link_trial_gradient", "管網の管の仮勾配", I::Link, I::Loop},
    {"link_head_loss_cum", "管網の管までの損失水頭の累計", I::Link, I::Loop},
    {"loop_residual", "管網の損失水頭の和（Σh）", I::Loop},
    {"link_hq", "管網の管の損失水頭と流量の比", I::Link, I::Loop},
    {"link_hq_cum", "管網の管までの損失水頭と流量の比の累計", I::Link, I::Loop},
    {"loop_hq_sum", "管網の損失水頭と流量の比の和", I::Loop},
    {"loop_flow_correction", "管網の流量の修正量", I::Loop},
    {"loop_link_velocity", "管網の管の流速", I::Link, I::Loop},
    {"loop_link_gradient", "管網の管の動水勾配", I::Link, I::Loop},
    // Per case: devices, grades, static levels.
    {"loop_link_device_flag", "管網の管の加減圧の印", I::Link, I::Loop},
    {"loop_link_from_ground", "管網の管の始点の地盤高", I::Link, I::Loop},
    {"loop_link_to_ground", "管網の管の終点の地盤高", I::Link, I::Loop},
    {"loop_link_from_grade", "管網の管の始点の動水位", I::Link, I::Loop},
    {"loop_link_to_grade", "管網の管の終点の動水位", I::Link, I::Loop},
    {"loop_link_from_cum_loss", "管網の管の始点までの損失水頭", I::Link, I::Loop},
    {"loop_link_to_cum_loss", "管網の管の終点までの損失水頭", I::Link, I::Loop},
    {"loop_link_from_static", "管網の管の始点の静水位", I::Link, I::Loop},
    {"loop_link_to_static", "管網の管の終点の静水位", I::Link, I::Loop},
    {"loop_link_device_head", "管網の管の加減圧の水頭", I::Link, I::Loop},
    {"loop_link_from_change", "管網の管の始点の加減圧", I::Link, I::Loop},
    {"loop_link_to_change", "管網の管の終点の加減圧", I::Link, I::Loop},
    {"loop_link_device_label", "管網の管の加減圧の表示", I::Link, I::Loop},
    // Per case: the pipe summary.
    {"pipe_summary_from", "管の一覧の始点", I::Pipe},
    {"pipe_summary_to", "管の一覧の終点", I::Pipe},
    {"pipe_summary_diameter", "管の一覧の口径", I::Pipe},
    {"pipe_summary_kind", "管の一覧の管種", I::Pipe},
    {"pipe_summary_head", "管の一覧の有効水頭", I::Pipe},
    // Reports.
    {"day_table_node", "日数別給水量一覧表の節点", I::DayTableRow},
    {"day_table_soil", "日数別給水量一覧表の土壌", I::DayTableRow},
    {"day_table_depth", "日数別給水量一覧表の減水深", I::DayTableRow},
    {"day_table_area", "日数別給水量一覧表の面積", I::DayTableRow},
    {"day_table_supply", "日数別給水量一覧表のかんがい給水量", I::DayTableRow},
    {"day_table_misc", "日数別給水量一覧表の雑給水量", I::DayTableRow},
    {"day_table_total", "日数別給水量一覧表の合計", I::DayTableRow},
};

// The words of one kind of index: the element at index n is
// `before` n `after`; `limit` n `limit_after` says how far it goes.
struct IndexWords {
    // Text placed before the number. It is empty for kinds whose phrase starts with the number,
    // such as Link ("5 番目の管").
    const char* before;
    const char* after;
    const char* limit;
    const char* limit_after;
    // The name of what the index counts, returned unchanged by index_count. For example, Loop
    // gives "管網の数".
    const char* count;
};

const IndexWords& words_of(TableIndex index) {
    // Serves twice: as the entry for TableIndex::None, and as the fallback for any value beyond
    // the array. Its phrase is the bare number, and its limit reads "番号は 10 まで".
    static const IndexWords kNone = {"", "", "番号は ", " まで", "件数"};
    // The i-th entry belongs to the enumerator whose value is i, so this list must follow the
    // order of TableIndex exactly.
    static const IndexWords kIndexWords[] = {
        kNone,
        {"節点接続の ", " 件目の節点", "節点は ", " 件まで", "節点の数"},
        {"", " 番目の接続先", "接続先は ", " 番目まで", "接続先の数"},
        {"", " 本目の入る管", "入る管は ", " 本まで", "入る管の数"},
        {"管網 ", "", "管網は ", " まで", "管網の数"},
        {"", " 番目の管", "管網の管は ", " 番目まで", "管網の管の数"},
        {"ケース ", "", "ケースは ", " まで", "ケースの数"},
        {"管種 ", "", "管種は ", " まで", "管種の数"},
        {"", " 番目の標準口径", "標準口径は ", " 番目まで", "標準口径の数"},
        {"土壌 ", "", "土壌は ", " まで", "土壌の数"},
        {"副水源 ", "", "副水源は ", " まで", "副水源の数"},
        {"雑給水の種類 ", "", "雑給水の種類は ", " まで", "雑給水の種類の数"},
        {"加減圧点 ", "", "加減圧点は ", " まで", "加減圧点の数"},
        {"管番号 ", "", "管番号は ", " まで", "管の数"},
        {"管網構成の ", " 番目の記入", "管網構成の記入は ", " 番目まで", "管網構成の記入の数"},
        {"管網構成の ", " 番目の節点", "管網構成の節点は ", " 番目まで", "管網構成の節点の数"},
        {"日数別給水量一覧表の ", " 行目", "日数別給水量一覧表は ", " 行目まで", "日数別給水量一覧表の行の数"},
    };
    // Checks only that the count matches the enumerators. A swapped pair of entries would still
    // compile and would print the wrong words.
    static_assert(std::size(kIndexWords) == static_cast<size_t>(TableIndex::DayTableRow) + 1);
    const size_t i = static_cast<size_t>(index);
    // A value outside the enumerators, for example one made by a cast, gets kNone's words instead
    // of reading past the array.
    return i < std::size(kIndexWords) ? kIndexWords[i] : kNone;
}

}  // namespace

// A linear scan in the order of kWords. If a name appears twice, the first entry wins. A name not
// in the list gives nullptr.
const TableWords* table_words(std::string_view name) {
    // w.name becomes a string_view for the comparison, so the whole text must match, not just a
    // prefix.
    auto found =
        std::find_if(std::begin(kWords), std::end(kWords), [&](const TableWords& w) { return name == w.name; });
    return found == std::end(kWords) ? nullptr : found;
}

std::string index_phrase(TableIndex a, long long i) {
    const IndexWords& w = words_of(a);
    // For example, (PipeKind, 11) gives "管種 11", (Link, 5) gives "5 番目の管", and (None, 7) gives
    // just "7".
    return std::string(w.before) + std::to_string(i) + w.after;
}

std::string index_phrase(TableIndex a, long long i, TableIndex b, long long j) {
    // The phrase for the inner index a comes last in the result, so it is built first to see how
    // it begins.
    const std::string second = index_phrase(a, i);
    // A phrase that begins with its number, including a negative index such as "-1 番目の管", needs a
    // space after "の" so that the number stands apart.
    const bool number_first =
        !second.empty() && (std::isdigit(static_cast<unsigned char>(second[0])) || second[0] == '-');
    // Worked example (Link 5, Loop 2): "管網 2" ends in a digit, so it becomes "管網 2 の". Then "5
    // 番目の管" begins with a digit, so a space is added, giving "管網 2 の 5 番目の管". With (Entry 4, Node
    // 3) it becomes "節点接続の 3 件目の節点の 4 本目の入る管".
    return followed_by(index_phrase(b, j), "の") + (number_first ? " " : "") + second;
}

std::string followed_by(const std::string& text, const char* word) {
    // Only the last byte is tested. The cast to unsigned char keeps the high bytes of a multibyte
    // character valid as an argument to isdigit.
    const bool number_last = !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
    // For example, "管種 11" with "が" gives "管種 11 が", while "入る管" with "が" gives "入る管が".
    return text + (number_last ? " " : "") + word;
}

std::string index_limit(TableIndex index, long long upper) {
    const IndexWords& w = words_of(index);
    // For example, (PipeKind, 10) gives "管種は 10 まで", and (Link, 8) gives "管網の管は 8 番目まで".
    return std::string(w.limit) + std::to_string(upper) + w.limit_after;
}

std::string index_count(TableIndex index) { return words_of(index).count; }

}  // namespace kanromo
