/*
 * Locates the example files and reads or writes whole files as raw bytes.
 */
#include "tests/support/test_files.h"

#include <fstream>
#include <sstream>

namespace kanromo::test {

std::filesystem::path example_file(const std::string& name) {
    // KANROMO_SOURCE_DIR comes from the build.
    return std::filesystem::path(KANROMO_SOURCE_DIR) / "examples" / name;
}

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_all(const std::filesystem::path& file, const std::string& bytes) {
    // Binary and truncating: the file ends up holding exactly these bytes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace kanromo::test
