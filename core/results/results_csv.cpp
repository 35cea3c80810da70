/*
 * Turns RunResults into the node and pipe CSV tables. Each writer builds one Table whose text
 * starts with the byte-order mark, then appends a header row and one Row per element of every
 * case, case by case. Whenever a finished row leaves the text at or past the piece size, the text
 * goes to the sink. A Row appends its fields with commas and ends its line only when it is
 * destroyed, so a row must be closed before its table's text is checked or sent. The whole-text
 * functions run the same writers with a sink that joins the pieces.
 */
#include "core/results/results_csv.h"

#include <optional>
#include <vector>

#include "core/results/number_text.h"

namespace kanromo {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

// This is a threshold, not a cap: the text is sent once a finished row brings it to 65,536 bytes
// or more, so every piece but the last is at least this long and passes it by less than one row.
constexpr size_t kPieceBytes = 64 * 1024;

// The fields of one row, appended to the table's text; an empty field where
// a value does not exist. The row ends when the Row does.
class Row {
public:
    explicit Row(std::string& out) : out_(out) {}
    // Ending the line in the destructor is what completes a row; copying is deleted so that each
    // row gets exactly one CR LF.
    ~Row() { out_ += "\r\n"; }
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    Row& text(const std::string& value) {
        append_csv_field(next(), value);
        return *this;
    }
    Row& number(double value) {
        append_exact_number(next(), value);
        return *this;
    }
    // An absent value still calls next(), so its comma keeps the later columns in place and the
    // field stays empty: a missing value between two numbers gives "a,,b".
    Row& number(std::optional<double> value) {
        if (value)
            append_exact_number(next(), *value);
        else
            next();
        return *this;
    }
    Row& whole(long long value) {
        next() += std::to_string(value);
        return *this;
    }

private:
    // The comma goes before every field but the first, so a row of three fields gets exactly two
    // commas.
    std::string& next() {
        if (!first_) out_ += ',';
        first_ = false;
        return out_;
    }
    std::string& out_;
    bool first_ = true;
};

void append_header(std::string& out, const std::vector<const char*>& names) {
    Row row(out);
    for (const char* name : names) row.text(name);
}

Row& case_fields(Row& row, const CaseResults& c) {
    // Returns the same Row so the caller keeps chaining; the Design pass gets the first label and
    // every other pass gets the second.
    return row.whole(c.case_number).text(c.case_name).text(c.pass == ResultPass::Design ? "設計" : "最終");
}

// The table's text, handed to the sink in pieces.
struct Table {
    std::string text = kByteOrderMark;
    const std::function<void(std::string_view)>& sink;
    // Called only between rows, so every piece sent ends with a complete CR LF line.
    void row_done() {
        if (text.size() < kPieceBytes) return;
        sink(text);
        text.clear();
    }
};

// The columns from the pipe kind on: empty for a pipe on no loop.
constexpr int kPipeValueColumns = 11;

std::optional<double> when(bool present, double value) { return present ? std::optional<double>(value) : std::nullopt; }

}  // namespace

void write_nodes_csv(const RunResults& results, const std::function<void(std::string_view)>& sink) {
    Table table{kByteOrderMark, sink};
    append_header(table.text,
                  {"ケース", "ケース名", "計算", "節点名", "かんがい用水 (L/s)", "雑用水 (L/s)", "補助水源の流入 (L/s)",
                   "流出量 (L/s)", "地盤高 (m)", "動水頭 (m)", "有効水頭 (m)", "静水位 (m)", "静水圧 (m)"});
    for (const CaseResults& c : results.cases)
        for (const NodeResult& n : c.nodes) {
            {
                Row row(table.text);
                case_fields(row, c)
                    .text(n.name)
                    .number(n.irrigation_lps)
                    .number(n.misc_lps)
                    .number(when(n.sub_source, n.sub_source_inflow_lps))
                    .number(n.outflow_lps)
                    .number(n.ground_m)
                    .number(when(n.has_levels, n.grade_m))
                    .number(when(n.has_levels, n.effective_head_m))
                    .number(when(n.has_levels, n.static_level_m))
                    .number(when(n.has_levels, n.static_pressure_m));
            }
            table.row_done();
        }
    // Sends what is left after the last row; this is empty when the last row's piece was just
    // sent.
    sink(table.text);
}

void write_pipes_csv(const RunResults& results, const std::function<void(std::string_view)>& sink) {
    Table table{kByteOrderMark, sink};
    append_header(table.text, {"ケース", "ケース名", "計算", "管番号", "始点", "終点", "管種", "入力口径 (mm)", "設計",
                               "口径 (mm)", "丸める前の設計口径 (mm)", "流速係数 (C)", "管路長 (m)", "流量 (L/s)",
                               "流速 (m/s)", "動水勾配 (0/00)", "損失水頭 (m)"});
    for (const CaseResults& c : results.cases)
        for (const PipeResult& p : c.pipes) {
            {
                Row row(table.text);
                case_fields(row, c).whole(p.number).text(p.from).text(p.to);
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
                    // Eleven empty fields keep an off-loop pipe's row at the header's 17 columns:
                    // the six case, number and end fields plus these.
                    for (int i = 0; i < kPipeValueColumns; ++i) row.text("");
                }
            }
            table.row_done();
        }
    sink(table.text);
}

namespace {

template <class Write>
std::string whole_text(const RunResults& results, Write&& write) {
    std::string whole;
    // The pieces are joined in the order sent, so the result is the same text a file sink would
    // receive.
    write(results, [&](std::string_view piece) { whole += piece; });
    return whole;
}

}  // namespace

std::string nodes_csv(const RunResults& results) { return whole_text(results, write_nodes_csv); }

std::string pipes_csv(const RunResults& results) { return whole_text(results, write_pipes_csv); }

}  // namespace kanromo
