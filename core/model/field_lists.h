#pragma once
// Lists of values that the readers read into a table and echo on one line.

#include <string>
#include <string_view>

#include "core/model/network_model.h"

namespace kanromo {

struct RunContext;

// Reads `count` numbers into table[1..count].
void read_single_list(RunContext& ctx, Table1<float>& table, long long count);
// Reads `count` text fields into table[1..count].
void read_text_list(RunContext& ctx, Table1<TableText>& table, long long count);

// `prefix` followed by table[1..count], each by the mask.
std::string masked_list(std::string_view prefix, std::string_view mask, const Table1<float>& table, long long count);

// `prefix` followed by d = 1..days with the mask and "日" after each: the
// case header of the per-case echo lines.
std::string day_header(std::string_view prefix, std::string_view mask, long long days);

}  // namespace kanromo
