#pragma once
// Runs a program of the project as a user would, in a folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace kanromo::test {

struct CliResult {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Runs `program` in `dir` with the arguments (and an environment prefix such
// as "LD_DEBUG=files"), standard input closed, standard error kept apart.
CliResult run_program(const std::filesystem::path& dir, const std::string& program, const std::string& args,
                      const std::string& env = "");

// A fresh, empty working folder per test, named after the test.
struct WorkFolderTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override;
    void TearDown() override;
    bool report_exists() const { return std::filesystem::exists(dir / "出力結果.txt"); }
};

}  // namespace kanromo::test
