#include "core/results/results_csv.h"

#include <optional>
#include <vector>

#include "core/results/number_text.h"

namespace kanromo {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// Fields of one row; an empty field where a value does not exist.
class Row {
public:
    Row& text(const std::string& value) { return add(csv_field(value)); }
    Row& number(double value) { return add(exact_number(value)); }
    Row& number(std::optional<double> value) { return add(value ? exact_number(*value) : ""); }
    Row& whole(long long value) { return add(std::to_string(value)); }
    std::string line() const { return line_ + "\r\n"; }

private:
    Row& add(const std::string& field) {
        if (!first_) line_ += ',';
        line_ += field;
        first_ = false;
        return *this;
    }
    std::string line_;
    bool first_ = true;
};

std::string header(const std::vector<const char*>& names) {
    Row row;
    for (const char* name : names) row.text(name);
    return row.line();
}

Row case_row(const CaseResults& c) {
    Row row;
    row.whole(c.case_number).text(c.case_name).text(c.pass == ResultPass::Design ? "設計" : "最終");
    return row;
}

// The columns from the pipe kind on: empty for a pipe on no loop.
constexpr int kPipeValueColumns = 11;

std::optional<double> when(bool present, double value) { return present ? std::optional<double>(value) : std::nullopt; }

}  // namespace

std::string nodes_csv(const RunResults& results) {
    std::string out = kByteOrderMark;
    out += header({"ケース", "ケース名", "計算", "節点名", "かんがい用水 (L/s)", "雑用水 (L/s)", "補助水源の流入 (L/s)",
                   "流出量 (L/s)", "地盤高 (m)", "動水頭 (m)", "有効水頭 (m)", "静水位 (m)", "静水圧 (m)"});
    for (const CaseResults& c : results.cases)
        for (const NodeResult& n : c.nodes)
            out += case_row(c)
                       .text(n.name)
                       .number(n.irrigation_lps)
                       .number(n.misc_lps)
                       .number(when(n.sub_source, n.sub_source_inflow_lps))
                       .number(n.outflow_lps)
                       .number(n.ground_m)
                       .number(when(n.has_levels, n.grade_m))
                       .number(when(n.has_levels, n.effective_head_m))
                       .number(when(n.has_levels, n.static_level_m))
                       .number(when(n.has_levels, n.static_pressure_m))
                       .line();
    return out;
}

std::string pipes_csv(const RunResults& results) {
    std::string out = kByteOrderMark;
    out += header({"ケース", "ケース名", "計算", "管番号", "始点", "終点", "管種", "入力口径 (mm)", "設計", "口径 (mm)",
                   "丸める前の設計口径 (mm)", "流速係数 (C)", "管路長 (m)", "流量 (L/s)", "流速 (m/s)",
                   "動水勾配 (0/00)", "損失水頭 (m)"});
    for (const CaseResults& c : results.cases)
        for (const PipeResult& p : c.pipes) {
            Row row = case_row(c);
            row.whole(p.number).text(p.from).text(p.to);
            if (p.on_loop) {
                row.text(p.kind)
                    .number(p.given_diameter_mm)
                    .text(p.designed ? "1" : "0")
                    .number(p.diameter_mm)
                    .number(p.designed_unrounded_mm)
                    .number(p.c_value)
                    .number(p.length_m)
                    .number(p.flow_lps)
                    .number(p.velocity_mps)
                    .number(p.gradient_per_mille)
                    .number(p.head_loss_m);
            } else {
                for (int i = 0; i < kPipeValueColumns; ++i) row.text("");
            }
            out += row.line();
        }
    return out;
}

}  // namespace kanromo
