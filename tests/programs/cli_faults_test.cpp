// The command-line program among the faults of the machine around it:
// standard streams closed, full or without a reader; killed in the middle of
// a run; a full disk; a named pipe or a symbolic link where the report goes;
// a data file without end. Whatever happens, the previous report stays as it
// was unless a whole new one replaces it, and a run that cannot do its work
// ends through the error exit with its detail line.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/grid_network.h"
#include "tests/support/cli_runner.h"
#include "tests/support/data_builder.h"
#include "tests/support/started_program.h"
#include "tests/support/test_files.h"

namespace kanromo::test {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(KANROMO_SOURCE_DIR) / "examples";
const std::string kReport = "出力結果.txt";
const std::string kUnfinishedPrefix = kReport + ".書き込み中-";
const std::string kPrevious = "前回の結果\r\n";
const std::string kEndMessage = ">>> 水理計算: 水理計算を終了します。 [ＯＫ] ＯＫ\n";
const std::string kErrorMessage = ">>> 水理計算: エラーが起こったため水理計算を終了します。 [ＯＫ] ＯＫ\n";

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string golden_report() { return read_all(kExamples / "golden" / "KGA.report.txt"); }

// kanromo with the arguments, in `dir`, its streams captured.
ProgramSetup kanromo(const fs::path& dir, std::vector<std::string> args) {
    ProgramSetup setup;
    setup.dir = dir;
    setup.args = {KANROMO_CLI_PATH};
    setup.args.insert(setup.args.end(), args.begin(), args.end());
    return setup;
}

// The temporary files beside the report.
std::vector<std::string> unfinished_files(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kUnfinishedPrefix, 0) == 0) names.push_back(name);
    }
    return names;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using CliFaults = WorkFolderTest;

// A descriptor closed at start-up is opened on the null device before
// anything else: the report never takes the place of standard output.
TEST_F(CliFaults, ClosedStandardStreamsLeaveTheReportAsInANormalRun) {
    struct Case {
        const char* name;
        Stream in, out, err;
    };
    const Case cases[] = {
        {"standard input closed", Stream::Closed, Stream::Captured, Stream::Captured},
        {"standard output closed", Stream::NullDevice, Stream::Closed, Stream::Captured},
        {"standard error closed", Stream::NullDevice, Stream::Captured, Stream::Closed},
        {"all three closed", Stream::Closed, Stream::Closed, Stream::Closed},
    };
    const std::string data = read_all(kExamples / "KGA.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / c.name;
        fs::create_directories(folder);
        write_file(folder / "KGA.DAT", data);
        ProgramSetup setup = kanromo(folder, {"--yes"});
        setup.in = c.in;
        setup.out = c.out;
        setup.err = c.err;
        ProgramEnd end = run_started(setup);
        EXPECT_EQ(end.exit_code, 0) << end.out << end.err;
        EXPECT_EQ(read_all(folder / kReport), golden_report());
        EXPECT_EQ(read_all(folder / "KGA.DAT"), data);
        if (c.out == Stream::Captured) {
            EXPECT_TRUE(end.out.ends_with(kEndMessage)) << end.out;
        }
        EXPECT_TRUE(unfinished_files(folder).empty());
    }
}

// A run log that cannot be written ends the run through the error exit,
// its detail on standard error; never a death by SIGPIPE.
TEST_F(CliFaults, ARunLogThatCannotBeWrittenEndsThroughTheErrorExit) {
    struct Case {
        const char* name;
        Stream out;
        const char* reason;
    };
    const Case cases[] = {
        {"standard output on a full device", Stream::FullDevice, "（書き込み先に空きがありません）"},
        {"standard output a pipe without a reader", Stream::ReaderGone, "（読み手のいなくなったパイプです）"},
    };
    fs::copy_file(kExamples / "KGA.DAT", dir / "KGA.DAT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramSetup setup = kanromo(dir, {"--yes"});
        setup.out = c.out;
        ProgramEnd end = run_started(setup);
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exit_code, 1);
        EXPECT_TRUE(contains(end.err, std::string("   エラー内容: 実行状況を標準出力に書けません") + c.reason + "\n"))
            << end.err;
        EXPECT_TRUE(end.err.ends_with(kErrorMessage)) << end.err;
        // The log fails at the first prompt, before the report is opened.
        EXPECT_FALSE(report_exists());

        setup.args = {KANROMO_CLI_PATH, "--version"};
        end = run_started(setup);
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exit_code, 1);
        EXPECT_TRUE(contains(end.err, "実行状況を標準出力に書けません")) << end.err;
    }
}

// Stopped while the new report is being written (more than one buffer of it
// on the disk), then killed: the previous report is untouched throughout, the
// fragment stays under a name that says what it is, and the next run removes
// it.
TEST_F(CliFaults, AKilledRunLeavesThePreviousReportAndTheNextRunRemovesItsFragment) {
    bench::GridNetworkOptions grid;
    grid.nodes = 400;
    write_file(dir / "KGA.DAT", bench::grid_network(grid));
    write_file(dir / kReport, kPrevious);
    for (int attempt = 0; attempt < 5; ++attempt) {
        StartedProgram run(kanromo(dir, {"--yes"}));
        ASSERT_TRUE(run.started());
        std::string fragment;
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
             fragment.empty() && !run.ended() && std::chrono::steady_clock::now() < until;) {
            for (const std::string& name : unfinished_files(dir)) {
                std::error_code ec;
                if (fs::file_size(dir / name, ec) > 8192 && !ec) {
                    run.send(SIGSTOP);
                    fragment = name;
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        if (fragment.empty() || !fs::exists(dir / fragment)) continue;  // ended before it was caught
        EXPECT_EQ(read_all(dir / kReport), kPrevious);
        EXPECT_EQ(fragment.size(), kUnfinishedPrefix.size() + 6) << fragment;
        run.send(SIGTERM);
        run.send(SIGCONT);
        ProgramEnd end = run.wait();
        EXPECT_EQ(end.signal, SIGTERM);
        EXPECT_EQ(read_all(dir / kReport), kPrevious);
        EXPECT_EQ(unfinished_files(dir), std::vector<std::string>{fragment});

        fs::copy_file(kExamples / "KGA.DAT", dir / "KGA.DAT", fs::copy_options::overwrite_existing);
        end = run_started(kanromo(dir, {"--yes"}));
        EXPECT_EQ(end.exit_code, 0) << end.out;
        EXPECT_EQ(read_all(dir / kReport), golden_report());
        EXPECT_TRUE(unfinished_files(dir).empty());
        return;
    }
    FAIL() << "every run ended before it could be stopped while writing its report";
}

// A fragment is removed only when no running program holds it.
TEST_F(CliFaults, OnlyFragmentsThatNoRunHoldsAreRemoved) {
    fs::copy_file(kExamples / "KGA.DAT", dir / "KGA.DAT");
    const std::string left = kUnfinishedPrefix + "Left01", held = kUnfinishedPrefix + "Held01";
    write_file(dir / left, "途中まで");
    write_file(dir / held, "書いている");
    int fd = open((dir / held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    ProgramEnd end = run_started(kanromo(dir, {"--yes"}));
    close(fd);
    EXPECT_EQ(end.exit_code, 0) << end.out;
    EXPECT_EQ(unfinished_files(dir), std::vector<std::string>{held});
    EXPECT_EQ(read_all(dir / kReport), golden_report());
}

// A folder where the report cannot be written whole: a file system that is
// full (a small tmpfs filled up, when this machine lets a test mount one) or
// a file size limit (everywhere). A report larger than the write buffer fails
// while it is written; a small one only when it is closed, which happens
// before the end message.
struct FullFolder {
    const char* name;
    bool tmpfs;
};

void PrintTo(const FullFolder& folder, std::ostream* os) { *os << folder.name; }

std::string full_folder_name(const ::testing::TestParamInfo<FullFolder>& info) {
    return info.param.tmpfs ? "FullTmpfs" : "FileSizeLimit";
}

class CliFullFolder : public ::testing::TestWithParam<FullFolder> {
protected:
    fs::path dir, data;
    bool mounted = false;

    void SetUp() override {
        const std::string name = GetParam().tmpfs ? "tmpfs" : "limit";
        data = fs::temp_directory_path() / ("kanromo-CliFullFolder-data-" + name);
        dir = fs::temp_directory_path() / ("kanromo-CliFullFolder-" + name);
        umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(dir);
        fs::remove_all(data);
        fs::create_directories(dir);
        fs::create_directories(data);
        fs::copy_file(kExamples / "KGA.DAT", data / "KGA.DAT");
        DataFileText small = small_network();
        write_file(data / "small.DAT", small.text());
        if (GetParam().tmpfs) {
            if (mount("kanromo-full", dir.c_str(), "tmpfs", 0, "size=64k") != 0)
                GTEST_SKIP() << "no small tmpfs can be mounted here (needs root): the full disk is shown by the "
                                "file size limit alone";
            mounted = true;
        }
        write_file(dir / kReport, kPrevious);
        if (mounted) {
            // Every block taken.
            std::ofstream filler(dir / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
            }
        }
    }
    void TearDown() override {
        if (mounted) umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(dir);
        fs::remove_all(data);
    }
    ProgramEnd run(const std::string& data_file) {
        ProgramSetup setup = kanromo(dir, {"--yes", (data / data_file).string()});
        if (!GetParam().tmpfs) setup.file_size_limit = 512;
        return run_started(setup);
    }
};

TEST_P(CliFullFolder, AFullDiskWhileWritingLeavesThePreviousReport) {
    ProgramEnd end = run("KGA.DAT");
    EXPECT_EQ(end.exit_code, 1) << end.out;
    EXPECT_TRUE(contains(end.out, "   エラー内容: 結果ファイル「出力結果.txt」に書けません\n")) << end.out;
    EXPECT_TRUE(end.out.ends_with(kErrorMessage)) << end.out;
    EXPECT_FALSE(contains(end.out, kEndMessage));
    EXPECT_EQ(read_all(dir / kReport), kPrevious);
    EXPECT_TRUE(unfinished_files(dir).empty());
}

TEST_P(CliFullFolder, ASmallReportThatCannotBeClosedEndsBeforeTheEndMessage) {
    // Small enough to stay in the write buffer until the report is closed.
    const fs::path reference = data / "reference";
    fs::create_directories(reference);
    ProgramEnd normal = run_started(kanromo(reference, {"--yes", (data / "small.DAT").string()}));
    ASSERT_EQ(normal.exit_code, 0) << normal.out;
    ASSERT_GT(fs::file_size(reference / kReport), 512u);
    ASSERT_LT(fs::file_size(reference / kReport), 4096u);

    ProgramEnd end = run("small.DAT");
    EXPECT_EQ(end.exit_code, 1) << end.out;
    EXPECT_TRUE(contains(end.out, "   エラー内容: 結果ファイル「出力結果.txt」を閉じられません\n")) << end.out;
    EXPECT_TRUE(end.out.ends_with(kErrorMessage)) << end.out;
    EXPECT_FALSE(contains(end.out, kEndMessage));
    EXPECT_EQ(read_all(dir / kReport), kPrevious);
    EXPECT_TRUE(unfinished_files(dir).empty());
}

INSTANTIATE_TEST_SUITE_P(Cli, CliFullFolder,
                         ::testing::Values(FullFolder{"full tmpfs", true}, FullFolder{"file size limit", false}),
                         full_folder_name);

// A named pipe where the report goes: without a reader the run ends at once
// through the error exit; with one, the report goes into it as before.
TEST_F(CliFaults, ANamedPipeAsTheReportNeverHangsTheRun) {
    fs::copy_file(kExamples / "KGA.DAT", dir / "KGA.DAT");
    ASSERT_EQ(mkfifo((dir / kReport).c_str(), 0644), 0);
    ProgramEnd end = run_started(kanromo(dir, {"--yes"}), std::chrono::seconds(30));
    EXPECT_FALSE(end.timed_out) << "the run hangs on the named pipe";
    EXPECT_EQ(end.exit_code, 1) << end.out;
    EXPECT_TRUE(contains(end.out, "   エラー内容: 結果ファイル「出力結果.txt」を作れません\n")) << end.out;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / kReport)));

    // A reader, there before the run starts.
    int reader = open((dir / kReport).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::atomic<bool> ended{false};
    std::string received;
    std::thread drain([&] {
        char buffer[4096];
        for (;;) {
            bool was_ended = ended;
            ssize_t n = read(reader, buffer, sizeof buffer);
            if (n > 0) {
                received.append(buffer, static_cast<size_t>(n));
            } else if (was_ended) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    });
    end = run_started(kanromo(dir, {"--yes"}), std::chrono::seconds(30));
    ended = true;
    drain.join();
    close(reader);
    EXPECT_EQ(end.exit_code, 0) << end.out;
    EXPECT_EQ(received, golden_report());
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / kReport)));
}

// A symbolic link named like the report is replaced by the report; what it
// points to, wherever that is, stays as it was.
TEST_F(CliFaults, ASymbolicLinkAsTheReportIsReplacedAndItsTargetLeftAlone) {
    struct Case {
        const char* name;
        const char* target;   // from the run's folder
        const char* content;  // of the target before the run; nullptr: no such file
    };
    const Case cases[] = {
        {"link to a file in another folder", "../elsewhere/前回.txt", "別の場所の大事なファイル\r\n"},
        {"link to a file that does not exist", "../elsewhere/ない.txt", nullptr},
        {"link to a read-only file", "../elsewhere/読み取り専用.txt", "読み取り専用\r\n"},
        {"link to the full device", "/dev/full", nullptr},
    };
    fs::create_directories(dir / "elsewhere");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path run_dir = dir / "run";
        fs::remove_all(run_dir);
        fs::create_directories(run_dir);
        fs::copy_file(kExamples / "KGA.DAT", run_dir / "KGA.DAT");
        const fs::path target = fs::path(c.target).is_absolute() ? fs::path(c.target) : run_dir / c.target;
        if (c.content) {
            write_file(target, c.content);
            if (contains(c.name, "read-only")) fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
        }
        fs::create_symlink(c.target, run_dir / kReport);
        ProgramEnd end = run_started(kanromo(run_dir, {"--yes"}));
        EXPECT_EQ(end.exit_code, 0) << end.out;
        EXPECT_FALSE(fs::is_symlink(run_dir / kReport));
        EXPECT_EQ(read_all(run_dir / kReport), golden_report());
        if (c.content) {
            EXPECT_EQ(read_all(target), c.content);
        } else if (!fs::path(c.target).is_absolute()) {
            EXPECT_FALSE(fs::exists(target));
        }
        EXPECT_TRUE(unfinished_files(run_dir).empty());
    }
}

// The data file is read up to its limit: a file or a device beyond it ends
// the run at once; pipes and process substitution read as before.
TEST_F(CliFaults, ADataFileBeyondTheLimitEndsAtOnceAndPipesStillRead) {
    struct Case {
        const char* name;
        std::string path;
        long long sparse_size;  // a sparse file of this size, -1: the path as it is
        bool too_large;
    };
    const long long limit = 16ll << 20;
    const Case cases[] = {
        {"the zero device", "/dev/zero", -1, true},
        {"a 2 GB file", "2GB.DAT", 2ll << 30, true},
        {"one byte beyond the limit", "limit+1.DAT", limit + 1, true},
        {"exactly the limit", "limit.DAT", limit, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sparse_size >= 0) {
            int fd = open((dir / c.path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, c.sparse_size), 0);
            close(fd);
        }
        const auto start = std::chrono::steady_clock::now();
        ProgramEnd end = run_started(kanromo(dir, {"--yes", c.path}), std::chrono::seconds(60));
        EXPECT_FALSE(end.timed_out);
        EXPECT_EQ(end.exit_code, 1) << end.out;
        const std::string too_large = "   エラー内容: データファイル「" + c.path +
                                      "」が 16 MB を超えています（データファイルは 16 MB までです）\n";
        EXPECT_EQ(contains(end.out, too_large), c.too_large) << end.out;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
        if (c.sparse_size >= 0) fs::remove(dir / c.path);
    }

    fs::copy_file(kExamples / "KGA.DAT", dir / "KGA.DAT");
    const std::string cli = KANROMO_CLI_PATH;
    for (const std::string& command :
         {"'" + cli + "' --yes <(cat KGA.DAT)", "cat KGA.DAT | '" + cli + "' --yes /dev/stdin"}) {
        SCOPED_TRACE(command);
        fs::remove(dir / kReport);
        CliResult r = run_program(dir, "/bin/bash", "-c \"" + command + "\"");
        EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
        EXPECT_EQ(read_all(dir / kReport), golden_report());
    }
}

}  // namespace
}  // namespace kanromo::test
