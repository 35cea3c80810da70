#pragma once
// Files the tests read and write: the example data files of the project,
// and whole files as bytes.

#include <filesystem>
#include <string>

namespace kanromo::test {

// A file under examples/ of the source tree, e.g. "KGA.DAT".
std::filesystem::path example_file(const std::string& name);

// The bytes of a file ("" when it cannot be read).
std::string read_all(const std::filesystem::path& file);

// Writes the bytes as the whole file.
void write_all(const std::filesystem::path& file, const std::string& bytes);

}  // namespace kanromo::test
