/*
 * Builds the detail texts of the three failures of checked arithmetic and throws each as a
 * RunError whose second argument is true.
 */
#include "core/hydraulics/checked_arithmetic.h"

#include "core/model/run_error.h"

namespace kanromo {

namespace {
// An empty where leaves the detail alone; otherwise where is joined to it with " の".
[[noreturn]] void fail(const std::string& where, const std::string& detail) {
    throw RunError(where.empty() ? detail : where + " の" + detail, true);
}
}  // namespace

void throw_out_of_range(const char* what, const std::string& where) {
    fail(where, std::string(what) + "が計算できる範囲を超えました（あふれ、または数でない値）");
}

void throw_division_by_zero(const char* what, const std::string& where) {
    fail(where, std::string(what) + "の計算で 0 による割り算になりました");
}

void throw_invalid_power(const char* what, const std::string& where) {
    fail(where, std::string(what) + "の計算でべき乗が計算できません（0 の負のべき乗、または負の数の小数乗）");
}

}  // namespace kanromo
