#pragma once
// Names of generated nodes and pipes: a prefix and a number ("N12").
//
// Built by appending: GCC 12 at -O3 warns with a false -Wrestrict about
// `"N" + std::to_string(k)` (the literal inserted in front of a temporary),
// and the Release build treats warnings as errors.

#include <string>
#include <string_view>

namespace kanromo::test {

inline std::string numbered(std::string_view prefix, long long number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

}  // namespace kanromo::test
