/*
 * Small helpers for building lists of expected lines: padding with spaces, joining lists end to
 * end, and a slice whose bounds are clamped.
 */
#include "tests/support/expected_lines.h"

#include <algorithm>

namespace kanromo::test {

std::string sp(int n) { return std::string(static_cast<size_t>(std::max(n, 0)), ' '); }

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> lines;
    for (const std::vector<std::string>& part : parts) lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

std::vector<std::string> slice(const std::vector<std::string>& lines, size_t from, size_t count) {
    const size_t begin = std::min(from, lines.size());
    const size_t end = std::min(lines.size(), begin + count);
    return {lines.begin() + static_cast<long>(begin), lines.begin() + static_cast<long>(end)};
}

}  // namespace kanromo::test
