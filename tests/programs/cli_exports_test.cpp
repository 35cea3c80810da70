// The export options of the command line: they ride along a normal run
// without changing a byte of its run log or report, write their files only
// when the run has ended normally, and say what is wrong with their values.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/cli_runner.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;

using kanromo::test::CliResult;
using kanromo::test::example_file;
using kanromo::test::read_all;

// Runs the built program in dir with the argument string and returns its exit code and captured
// streams.
CliResult run_cli(const fs::path& dir, const std::string& args) {
    return kanromo::test::run_program(dir, KANROMO_CLI_PATH, args);
}

// The run log without its times of day, which differ from run to run.
std::string timeless(const std::string& log) {
    // Each time written as two digits, colon, two digits, colon, two digits, such as 09:41:05,
    // becomes hh:mm:ss.
    return std::regex_replace(log, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"), "hh:mm:ss");
}

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    // Counts non-overlapping occurrences by resuming the search just after each match: in "aaaa"
    // the part "aa" is counted twice.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

struct ExportRun {
    const char* name;
    const char* options;
    std::vector<const char*> files;  // written in the working folder
};

class CliExports : public kanromo::test::WorkFolderTest, public ::testing::WithParamInterface<ExportRun> {};

// A plain --yes run is the reference. The run with the export options must print the same log,
// apart from times, and leave a byte-identical report.
TEST_P(CliExports, WriteTheirFilesAndLeaveTheRunLogAndReportAsTheyAre) {
    const ExportRun& run = GetParam();
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    CliResult plain = run_cli(dir, "--yes");
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const std::string plain_report = read_all(dir / "出力結果.txt");

    CliResult r = run_cli(dir, run.options);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(timeless(r.out), timeless(plain.out));
    EXPECT_EQ(read_all(dir / "出力結果.txt"), plain_report);
    // Each listed export file must exist as a regular file, relative to the working folder.
    for (const char* file : run.files) EXPECT_TRUE(fs::is_regular_file(dir / file)) << file;
    EXPECT_TRUE(r.err.empty()) << r.err;
}

// InpOfACase answers the prompts with --answers instead of --yes, and AllTogether names the data
// file and writes the CSV files into the working folder itself.
INSTANTIATE_TEST_SUITE_P(Options, CliExports,
                         ::testing::Values(ExportRun{"Json", "--yes --json r.json", {"r.json"}},
                                           ExportRun{
                                               "Csv", "--yes --csv tables", {"tables/nodes.csv", "tables/pipes.csv"}},
                                           ExportRun{"InpOfACase", "--answers yyyyyy --inp n.inp --case 3", {"n.inp"}},
                                           ExportRun{"AllTogether",
                                                     "--json r.json --yes --inp n.inp --csv . KGA.DAT",
                                                     {"r.json", "n.inp", "nodes.csv", "pipes.csv"}}),
                         kanromo::test::CaseName());

using CliExportFiles = kanromo::test::WorkFolderTest;

TEST_F(CliExportFiles, CsvTablesHaveAByteOrderMarkCrLfAndOneRowPerElementAndCase) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    ASSERT_EQ(run_cli(dir, "--yes --csv out --json r.json").exit_code, 0);
    const std::string json = read_all(dir / "r.json");
    // KGA designs its diameters: 4 cases in the design pass and 4 in the final pass.
    const size_t cases = count_of(json, "\"pass\": ");
    ASSERT_EQ(cases, 8u);
    struct Table {
        const char* file;
        size_t per_case;
        const char* header_start;
    };
    for (const Table& t : {Table{"out/nodes.csv", 11, "ケース,ケース名,計算,節点名,"},
                           Table{"out/pipes.csv", 12, "ケース,ケース名,計算,管番号,"}}) {
        const std::string csv = read_all(dir / t.file);
        ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF") << t.file;
        EXPECT_EQ(csv.substr(3, std::string(t.header_start).size()), t.header_start) << t.file;
        // One CRLF ends the header and one ends each row: nodes.csv must have 1 + 11 × 8 = 89 of
        // them, and every newline must belong to a CRLF.
        EXPECT_EQ(count_of(csv, "\r\n"), 1 + t.per_case * cases) << t.file;
        EXPECT_EQ(count_of(csv, "\n"), count_of(csv, "\r\n")) << t.file;
        // Rows for the case named for the third puddling day in the final pass appear once per
        // element.
        EXPECT_EQ(count_of(csv, ",代かき３日目,最終,"), t.per_case) << t.file;
    }
}

TEST_F(CliExportFiles, RunEndedByNoWritesNoExport) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    // The answers yn end the run with exit 2, and no export file or folder is created.
    CliResult r = run_cli(dir, "--answers yn --json r.json --csv out --inp n.inp");
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_FALSE(fs::exists(dir / "r.json"));
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "n.inp"));
}

TEST_F(CliExportFiles, CaseBeyondTheDataFileEndsWithExitOneAfterTheOtherFiles) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    // Only cases 1 to 4 exist: the report and JSON are still written, the EPANET file is not, and
    // the exit code is 1.
    CliResult r = run_cli(dir, "--yes --json r.json --inp n.inp --case 5");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "ケース 5 はありません (ケースは 1 から 4 まで)", r.err);
    EXPECT_TRUE(report_exists());
    EXPECT_TRUE(fs::exists(dir / "r.json"));
    EXPECT_FALSE(fs::exists(dir / "n.inp"));
}

TEST_F(CliExportFiles, FileThatCannotBeWrittenEndsWithExitOneAfterTheOthers) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    // A JSON file in a folder that does not exist cannot be written, yet the CSV files are still
    // produced.
    CliResult r = run_cli(dir, "--yes --json missing/r.json --csv out");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "JSON ファイル「missing/r.json」を書けません", r.err);
    EXPECT_TRUE(fs::exists(dir / "out/nodes.csv"));
    // A folder with the INP file's name also makes the write fail, and the folder is left in
    // place.
    fs::create_directory(dir / "folder.inp");
    CliResult folder = run_cli(dir, "--yes --inp folder.inp");
    EXPECT_EQ(folder.exit_code, 1);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, "EPANET の入力ファイル「folder.inp」を書けません", folder.err);
    EXPECT_TRUE(fs::is_directory(dir / "folder.inp"));
}

struct UsageFault {
    const char* name;
    const char* options;
    const char* message;
};

class CliExportUsage : public kanromo::test::WorkFolderTest, public ::testing::WithParamInterface<UsageFault> {};

// Bad option values stop the program with exit 3 before it prints any log or opens a report.
TEST_P(CliExportUsage, EndsWithExitThreeBeforeTheRun) {
    fs::copy_file(example_file("KGA.DAT"), dir / "KGA.DAT");
    CliResult r = run_cli(dir, GetParam().options);
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_PRED_FORMAT2(::testing::IsSubstring, GetParam().message, r.err);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(report_exists());
}

// A case of 0 and a non-number share one message, and --case without --inp is refused.
INSTANTIATE_TEST_SUITE_P(
    Faults, CliExportUsage,
    ::testing::Values(UsageFault{"JsonWithoutFile", "--yes --json", "--json にはファイルの名前を続けます"},
                      UsageFault{"CsvWithoutFolder", "--csv '' --yes", "--csv にはフォルダの名前を続けます"},
                      UsageFault{"CaseZero", "--inp n.inp --case 0", "--case には 1 以上のケース番号を続けます"},
                      UsageFault{"CaseNotANumber", "--inp n.inp --case 2x", "--case には 1 以上のケース番号を続けます"},
                      UsageFault{"CaseWithoutInp", "--case 2 --yes", "--case は --inp と一緒に指定します"}),
    kanromo::test::CaseName());

}  // namespace
