// The printer of the command-line program: --pdf, the printing module that
// is loaded only for a printer report, and the error exit without it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/cli_runner.h"
#include "tests/support/started_program.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using Result = kanromo::test::CliResult;
using kanromo::test::read_all;
using kanromo::test::run_program;

// The example with the output device (field 11 of the control record, the
// first data line after the first "*") set.
void write_example(const fs::path& file, int output_device) {
    std::string data = kanromo::test::read_all(kanromo::test::example_file("KGA.DAT"));
    size_t line = data.find("*\r\n") + 3;
    size_t field = line;
    for (int i = 0; i < 10; ++i) field = data.find(',', field) + 1;
    size_t end = data.find(',', field);
    // Put together rather than replaced in place: GCC 12 at -O3 warns with a
    // false -Wrestrict about std::string::replace here.
    data = data.substr(0, field) + std::to_string(output_device) + data.substr(end);
    kanromo::test::write_all(file, data);
}

using CliPrinter = kanromo::test::WorkFolderTest;

TEST_F(CliPrinter, PdfNeedsAFileName) {
    EXPECT_EQ(run_program(dir, KANROMO_CLI_PATH, "--pdf").exit_code, 3);
    EXPECT_EQ(run_program(dir, KANROMO_CLI_PATH, "--yes --pdf ''").exit_code, 3);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "--pdf FILE", run_program(dir, KANROMO_CLI_PATH, "--help").out);
}

TEST_F(CliPrinter, ATextFileRunLoadsNoPrintingMachinery) {
    write_example(dir / "KGA.DAT", 1);
    Result r = run_program(dir, KANROMO_CLI_PATH, "--yes --pdf out.pdf", "LD_DEBUG=files");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(fs::exists(dir / "出力結果.txt"));
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    // The dynamic loader names every library it maps.
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "file=libc.so.6", r.err) << "LD_DEBUG gave nothing to check";
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "kanromo_qtprint", r.err);
    EXPECT_PRED_FORMAT2(::testing::IsNotSubstring, "libQt6", r.err);
}

TEST_F(CliPrinter, WithoutThePrintingModuleAPrinterReportEndsThroughTheErrorExit) {
    // A copy of the program alone in a folder: no module beside it.
    fs::copy_file(KANROMO_CLI_PATH, dir / "kanromo");
    write_example(dir / "KGA.DAT", 0);
    Result r = run_program(dir, (dir / "kanromo").string(), "--yes --pdf out.pdf");
    EXPECT_EQ(r.exit_code, 1) << r.out;
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "   エラー内容: プリンタがありません", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring,
                        ">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n", r.out);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "印刷モジュール libkanromo_qtprint.so を読み込めません", r.err);
    EXPECT_FALSE(fs::exists(dir / "out.pdf"));
    EXPECT_FALSE(fs::exists(dir / "出力結果.txt"));
}

// The PDF file of --pdf replaces the previous one only when it has been
// written whole; the previous one stays as it was otherwise, a symbolic link
// is replaced rather than followed, a named pipe without a reader makes no
// hang, and what a killed run left is removed.
TEST_F(CliPrinter, APdfFileReplacesThePreviousOneOnlyWhenWrittenWhole) {
    if (!fs::exists(fs::path(KANROMO_CLI_PATH).parent_path() / "libkanromo_qtprint.so"))
        GTEST_SKIP() << "the printing module is not built here (no Qt)";
    write_example(dir / "KGA.DAT", 0);
    const std::string previous = "前回の PDF";
    const std::string leftover = "out.pdf.書き込み中-Left01";
    std::ofstream(dir / "out.pdf", std::ios::binary) << previous;
    std::ofstream(dir / leftover, std::ios::binary) << "途中まで";
    auto run = [&](long long file_size_limit) {
        kanromo::test::ProgramSetup setup;
        setup.dir = dir;
        setup.args = {KANROMO_CLI_PATH, "--yes", "--pdf", "out.pdf"};
        setup.file_size_limit = file_size_limit;
        return kanromo::test::run_started(setup, std::chrono::seconds(60));
    };
    auto written_whole = [](const std::string& pdf) { return pdf.starts_with("%PDF-") && pdf.ends_with("%%EOF\n"); };

    kanromo::test::ProgramEnd end = run(-1);
    EXPECT_EQ(end.exit_code, 0) << end.out << end.err;
    const std::string whole = read_all(dir / "out.pdf");
    EXPECT_TRUE(written_whole(whole));
    EXPECT_FALSE(fs::exists(dir / leftover));

    // A file size limit that stops the writing: early, as Qt writes the
    // sheets (Qt sees that one), and just before the last lines of the file
    // (only reading the file back sees that one).
    struct Cut {
        const char* name;
        long long limit;
        const char* detail;
    };
    const Cut cuts[] = {
        {"at the first sheet", 4096, "   エラー内容: プリンタ"},
        {"before the end of the file", static_cast<long long>(whole.size()) - 32,
         "   エラー内容: プリンタの印刷を終えられません\n"},
    };
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.name);
        std::ofstream(dir / "out.pdf", std::ios::binary | std::ios::trunc) << previous;
        end = run(cut.limit);
        EXPECT_EQ(end.exit_code, 1) << end.out;
        EXPECT_NE(end.out.find(cut.detail), std::string::npos) << end.out;
        EXPECT_EQ(read_all(dir / "out.pdf"), previous);
    }

    // A symbolic link: replaced, its target left alone.
    fs::create_directories(dir / "elsewhere");
    std::ofstream(dir / "elsewhere" / "target.pdf", std::ios::binary) << previous;
    fs::remove(dir / "out.pdf");
    fs::create_symlink("elsewhere/target.pdf", dir / "out.pdf");
    end = run(-1);
    EXPECT_EQ(end.exit_code, 0) << end.out << end.err;
    EXPECT_FALSE(fs::is_symlink(dir / "out.pdf"));
    EXPECT_TRUE(written_whole(read_all(dir / "out.pdf")));
    EXPECT_EQ(read_all(dir / "elsewhere" / "target.pdf"), previous);

    // A named pipe without a reader: no printer, at once.
    fs::remove(dir / "out.pdf");
    ASSERT_EQ(mkfifo((dir / "out.pdf").c_str(), 0644), 0);
    end = run(-1);
    EXPECT_FALSE(end.timed_out);
    EXPECT_EQ(end.exit_code, 1) << end.out;
    EXPECT_NE(end.err.find("PDF ファイル「out.pdf」を作れません"), std::string::npos) << end.err;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "out.pdf")));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".書き込み中-"), std::string::npos) << entry.path();
}

}  // namespace
