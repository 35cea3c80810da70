// The printer of the command-line program: --pdf, the printing module that
// is loaded only for a printer report, and the error exit without it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/cli_runner.h"

namespace {

namespace fs = std::filesystem;

using kanromo::test::read_all;
using Result = kanromo::test::CliResult;
using kanromo::test::run_program;

// The example with the output device (field 11 of the control record, the
// first data line after the first "*") set.
void write_example(const fs::path& file, int output_device) {
    std::string data = read_all(fs::path(KANROMO_SOURCE_DIR) / "examples" / "KGA.DAT");
    size_t line = data.find("*\r\n") + 3;
    size_t field = line;
    for (int i = 0; i < 10; ++i) field = data.find(',', field) + 1;
    size_t end = data.find(',', field);
    // Put together rather than replaced in place: GCC 12 at -O3 warns with a
    // false -Wrestrict about std::string::replace here.
    data = data.substr(0, field) + std::to_string(output_device) + data.substr(end);
    std::ofstream(file, std::ios::binary) << data;
}

using CliPrinter = kanromo::test::WorkFolderTest;

TEST_F(CliPrinter, PdfNeedsAFileName) {
    EXPECT_EQ(run_program(dir, KANROMO_CLI_PATH, "--pdf").exit_code, 3);
    EXPECT_EQ(run_program(dir, KANROMO_CLI_PATH, "--yes --pdf ''").exit_code, 3);
    EXPECT_NE(run_program(dir, KANROMO_CLI_PATH, "--help").out.find("--pdf FILE"), std::string::npos);
}

TEST_F(CliPrinter, ATextFileRunLoadsNoPrintingMachinery) {
    write_example(dir / "KGA.DAT", 1);
    Result r = run_program(dir, KANROMO_CLI_PATH, "--yes --pdf out.pdf", "LD_DEBUG=files");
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
    Result r = run_program(dir, (dir / "kanromo").string(), "--yes --pdf out.pdf");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_NE(r.out.find("   エラー内容: プリンタがありません"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n"), std::string::npos);
    EXPECT_NE(r.err.find("印刷モジュール libkanromo_qtprint.so を読み込めません"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    EXPECT_FALSE(fs::exists(dir / "出力結果.txt"));
}

}  // namespace
