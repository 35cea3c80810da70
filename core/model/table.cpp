#include "core/model/table.h"

#include <cmath>

namespace kanromo {

namespace {
std::string range_text(long long upper) {
    if (upper < 0) return "（表がありません）";
    return "0.." + std::to_string(upper);
}
}  // namespace

void throw_table_index_error(const char* table, long long index, long long upper) {
    throw RunError("表 " + std::string(table) + " の添字 " + std::to_string(index) + " が範囲 " +
                       range_text(upper) + " の外です",
                   true);
}

void throw_table_index_error(const char* table, long long a, long long b, long long upper_a,
                             long long upper_b) {
    throw RunError("表 " + std::string(table) + " の添字 (" + std::to_string(a) + ", " +
                       std::to_string(b) + ") が範囲 (" + range_text(upper_a) + ", " +
                       range_text(upper_b) + ") の外です",
                   true);
}

void throw_table_size_error(const char* table, const std::string& bounds) {
    throw RunError("表 " + std::string(table) + " を上限 " + bounds +
                       " で作れません（件数が負か、大きすぎます）",
                   true);
}

long long table_index(double value, const char* table) {
    if (!std::isfinite(value) || std::fabs(value) > 9.0e15) {
        throw RunError("表 " + std::string(table) + " の添字が数ではないか、大きすぎます", true);
    }
    return static_cast<long long>(std::nearbyint(value));
}

}  // namespace kanromo
