// The printer of the command-line program: --pdf, the printing module that
// is loaded only for a printer report, and the error exit without it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
    int exit_code = -1;
    std::string out;
    std::string err;
};

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs `program` in `dir` with the arguments (and an environment prefix),
// standard input closed, standard error kept apart.
Result run(const fs::path& dir, const std::string& program, const std::string& args, const std::string& env = "") {
    fs::path err = dir / "stderr.txt";
    std::string command = "cd '" + dir.string() + "' && " + env + " '" + program + "' " + args + " </dev/null 2>'" +
                          err.string() + "'";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = read_all(err);
    return r;
}

// The example with the output device (field 11 of the control record, the
// first data line after the first "*") set.
void write_example(const fs::path& file, int output_device) {
    std::string data = read_all(fs::path(KANROMO_SOURCE_DIR) / "examples" / "KGA.DAT");
    size_t line = data.find("*\r\n") + 3;
    size_t field = line;
    for (int i = 0; i < 10; ++i) field = data.find(',', field) + 1;
    size_t end = data.find(',', field);
    data.replace(field, end - field, std::to_string(output_device));
    std::ofstream(file, std::ios::binary) << data;
}

struct CliPrinter : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("kanromo-print-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(CliPrinter, PdfNeedsAFileName) {
    EXPECT_EQ(run(dir, KANROMO_CLI_PATH, "--pdf").exit_code, 3);
    EXPECT_EQ(run(dir, KANROMO_CLI_PATH, "--yes --pdf ''").exit_code, 3);
    EXPECT_NE(run(dir, KANROMO_CLI_PATH, "--help").out.find("--pdf FILE"), std::string::npos);
}

TEST_F(CliPrinter, ATextFileRunLoadsNoPrintingMachinery) {
    write_example(dir / "KGA.DAT", 1);
    Result r = run(dir, KANROMO_CLI_PATH, "--yes --pdf out.pdf", "LD_DEBUG=files");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "出力結果.txt"));
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    // The dynamic loader names every library it maps.
    EXPECT_NE(r.err.find("file=libc.so.6"), std::string::npos) << "LD_DEBUG gave nothing to check";
    EXPECT_EQ(r.err.find("kanromo_qtprint"), std::string::npos);
    EXPECT_EQ(r.err.find("libQt6"), std::string::npos);
}

TEST_F(CliPrinter, WithoutThePrintingModuleAPrinterReportEndsThroughTheErrorExit) {
    // A copy of the program alone in a folder: no module beside it.
    fs::copy_file(KANROMO_CLI_PATH, dir / "kanromo");
    write_example(dir / "KGA.DAT", 0);
    Result r = run(dir, (dir / "kanromo").string(), "--yes --pdf out.pdf");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("   エラー内容: プリンタがありません"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n"), std::string::npos);
    EXPECT_NE(r.err.find("印刷モジュール libkanromo_qtprint.so を読み込めません"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    EXPECT_FALSE(fs::exists(dir / "出力結果.txt"));
}

}  // namespace
