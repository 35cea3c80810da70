#pragma once
// Helpers for writing the lines a test expects in a run log or a report.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace kanromo::test {

// n spaces (none when n is 0 or less).
std::string sp(int n);

// The lines of the parts, one part after the other.
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts);

// `count` lines of `lines` from index `from` (fewer where `lines` ends
// first).
std::vector<std::string> slice(const std::vector<std::string>& lines, size_t from, size_t count);

}  // namespace kanromo::test
