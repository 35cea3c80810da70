/*
 * Loops that fill a table from index 1 up to a count the caller takes from the model, and that
 * build one echo line by appending each value formatted with a mask. Slot 0 is never written. A
 * count of 0 or less reads nothing and leaves the line as just its prefix.
 */
#include "core/model/field_lists.h"

#include "core/model/run_context.h"
#include "core/text/field_format.h"

namespace kanromo {

void read_single_list(RunContext& ctx, Table1<float>& table, long long count) {
    for (long long i = 1; i <= count; ++i) table[i] = ctx.data.read_single();
}

void read_text_list(RunContext& ctx, Table1<TableText>& table, long long count) {
    for (long long i = 1; i <= count; ++i) table[i] = ctx.data.read_text();
}

// Each value is right-aligned by the same mask, so a run of masks of equal width gives fixed
// columns.
std::string masked_list(std::string_view prefix, std::string_view mask, const Table1<float>& table, long long count) {
    std::string line(prefix);
    for (long long i = 1; i <= count; ++i) line += fmt_right(mask, table[i]);
    return line;
}

// For example, 3 days give the prefix followed by 1, 2 and 3, each formatted by the mask and
// followed by "日". Callers pass `case_count` - 1, so the ordinary period, which the prefix names,
// gets no number.
std::string day_header(std::string_view prefix, std::string_view mask, long long days) {
    std::string line(prefix);
    for (long long d = 1; d <= days; ++d) line += fmt_right(mask, static_cast<int32_t>(d)) + "日";
    return line;
}

}  // namespace kanromo
