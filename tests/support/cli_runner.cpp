/*
 * Runs a program through the shell with popen, reading its standard output from the pipe and its
 * standard error from a file written beside it. WorkFolderTest gives each gtest test a fresh
 * temporary folder named after its suite and test, made in SetUp and removed in TearDown.
 */
#include "tests/support/cli_runner.h"

#include <cstdio>

#include "tests/support/test_files.h"

namespace kanromo::test {

namespace fs = std::filesystem;

CliResult run_program(const fs::path& dir, const std::string& program, const std::string& args,
                      const std::string& env) {
    fs::path err = dir / "stderr.txt";
    // Standard error is sent to a file so that it stays apart from the captured output and can be
    // read after pclose.
    std::string command =
        "cd '" + dir.string() + "' && " + env + " '" + program + "' " + args + " </dev/null 2>'" + err.string() + "'";
    CliResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    int status = pclose(pipe);
    // A program ended by a signal gets -1, the same value as when the pipe could not be opened.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read_all(err);
    fs::remove(err);
    return r;
}

void WorkFolderTest::SetUp() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() / ("kanromo-" + std::string(info->test_suite_name()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
}

void WorkFolderTest::TearDown() { fs::remove_all(dir); }

}  // namespace kanromo::test
