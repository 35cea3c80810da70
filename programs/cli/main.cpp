// kanromo: the whole calculation without windows, for batch runs and tests.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/calculation.h"
#include "core/model/run_context.h"
#include "core/model/run_error.h"
#include "core/results/results_collector.h"
#include "programs/cli/check_command.h"
#include "programs/cli/data_file_argument.h"
#include "programs/cli/console_services.h"
#include "programs/cli/export_options.h"
#include "programs/cli/profile_option.h"
#include "programs/host/exit_code.h"
#include "programs/host/print_module_loader.h"
#include "programs/host/standard_streams.h"
#include "programs/host/system_services.h"

namespace {

// Returned for every command-line error found before the run starts.
constexpr int kExitUsage = 3;

// The help and the version: 0, or 1 when standard output cannot take them.
int written_to_standard_output() {
    // ferror is tested as well as the flush, because an earlier printf may have failed even when
    // the flush itself succeeds.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fprintf(stderr, "kanromo: %s\n", kanromo::cli::ConsoleOutput::failure_detail(errno).c_str());
    return 1;
}

void print_help() {
    std::fputs(
        "使い方: kanromo [オプション] [データファイル]\n"
        "\n"
        "データファイル (省略時は作業ディレクトリの KGA.DAT) を読んで管路網の水理計算を行い、\n"
        "実行状況を標準出力に書きます。結果は作業ディレクトリの「出力結果.txt」(CP932, CR LF)\n"
        "またはプリンタに出力されます (制御レコードの「結果」で選びます)。プリンタは\n"
        "システムの通常使うプリンタです。\n"
        "\n"
        "オプション:\n"
        "  --yes           はい/いいえ の問いにすべて「はい」と答える\n"
        "  --answers SEQ   はい/いいえ の問いに y/n の列 (yyn, y,y,n) で順に答える\n"
        "                  (使い切った後は端末で尋ね、端末でなければ「はい」)\n"
        "  --pdf FILE      プリンタへの出力をプリンタの代わりに PDF ファイル FILE に書く\n"
        "  --check         計算せずにデータファイルを調べ、見つけたことを行の順にすべて書く\n"
        "                  (--json を添えると JSON の配列で。終了コード 0 問題なし, 4 警告, 1 エラー)\n",
        stdout);
    std::fputs(kanromo::cli::kExportHelp, stdout);
    std::fputs(kanromo::cli::kProfileHelp, stdout);
    std::fputs(
        "  --help          この説明を表示する\n"
        "  --version       版を表示する\n"
        "\n"
        "オプションがなければ問いは端末で尋ねます (標準入力が端末でなければ「はい」)。\n"
        "終了コード: 0 正常終了, 1 エラーで終了, 2 「いいえ」で終了, 3 使い方の誤り\n",
        stdout);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kanromo;
    // Before anything is opened: a closed standard descriptor would be taken
    // by the data file or the report.
    if (!host::prepare_standard_streams()) return exit_code(RunOutcome::ErrorExit);
    // --check is looked for first, anywhere on the line, so in check mode the calculation's
    // options are never parsed and --json means JSON findings, not the export option.
    if (cli::asks_for_check(argc, argv)) return cli::run_check_command(argc, argv);
    cli::AnswerPlan plan;
    // Without a terminal on standard input, nothing is asked: Yes/No windows are answered yes once
    // the scripted answers run out.
    plan.ask_terminal = isatty(STDIN_FILENO) != 0;
    std::string data_file = "KGA.DAT";
    bool have_file = false;
    std::string pdf_file;
    cli::ExportRequest exports;
    std::string export_fault;
    host::ProfileRequest profile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // --help and --version end parsing where they stand. Arguments after them are not looked
        // at, while an error before them has already returned.
        if (arg == "--help" || arg == "-h") {
            print_help();
            return written_to_standard_output();
        }
        if (arg == "--version") {
            std::printf("kanromo %s\n", KANROMO_VERSION);
            return written_to_standard_output();
        }
        if (arg == "--yes" || arg == "-y") {
            plan.all_yes = true;
        } else if (arg == "--answers") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kanromo: --answers には y と n の列を続けます\n");
                return kExitUsage;
            }
            // "yyn", "y,y,n" and "y y n" are the same answers.
            for (const char* p = argv[++i]; *p; ++p) {
                if (*p == 'y' || *p == 'Y') {
                    plan.scripted.push_back(true);
                } else if (*p == 'n' || *p == 'N') {
                    plan.scripted.push_back(false);
                } else if (*p != ',' && *p != ' ') {
                    std::fprintf(stderr, "kanromo: --answers には y と n だけを書きます: %s\n", argv[i]);
                    return kExitUsage;
                }
            }
        } else if (arg == "--pdf") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "kanromo: --pdf には PDF ファイルの名前を続けます\n");
                return kExitUsage;
            }
            pdf_file = argv[++i];
        } else if (cli::take_export_option(argc, argv, i, exports, export_fault)) {
            if (!export_fault.empty()) {
                std::fprintf(stderr, "kanromo: %s\n", export_fault.c_str());
                return kExitUsage;
            }
        } else if (host::take_profile_option(argc, argv, i, profile, export_fault)) {
            if (!export_fault.empty()) {
                std::fprintf(stderr, "kanromo: %s\n", export_fault.c_str());
                return kExitUsage;
            }
        } else if (cli::is_option(arg)) {
            std::fprintf(stderr, "kanromo: 知らないオプションです: %s (--help で使い方を表示)\n", arg.c_str());
            return kExitUsage;
        } else if (!cli::take_data_file(arg, data_file, have_file)) {
            return kExitUsage;
        }
    }

    // These faults depend on the whole command line, so they are checked only after every argument
    // has been read.
    for (const std::string& fault : {cli::request_fault(exports), host::profile_request_fault(profile)}) {
        if (fault.empty()) continue;
        std::fprintf(stderr, "kanromo: %s\n", fault.c_str());
        return kExitUsage;
    }

    // The log and the prompter share this one ConsoleOutput. After a failed write, the log lines
    // and the prompt echo lines both move to standard error.
    cli::ConsoleOutput console(stdout, stderr);
    cli::ConsoleLog log(console);
    cli::ConsolePrompter prompter(plan, console, stdin, stderr);
    SystemClock clock;
    DiskFileSystem files;
    host::PrintModuleProvider printers(pdf_file, stderr);
    Services services;
    services.log_view = &log;
    services.prompter = &prompter;
    services.clock = &clock;
    services.files = &files;
    services.printers = &printers;
    ResultsCollector results;
    // Results are collected only when an export or a profile will need them.
    if (exports.any() || profile.wanted()) services.case_observer = &results;
    RunContext ctx(services);
    ctx.model.input_file_name = data_file;
    RunOutcome outcome = run_calculation(ctx);
    // Every run ends with a message window, which has written the log out
    // already; what a failure here would have lost is told all the same.
    try {
        // The final flush can throw when a buffered line cannot be written. That ends the program
        // with the error exit, even after a finished run.
        console.flush();
    } catch (const RunError& e) {
        std::fprintf(stderr, "   エラー内容: %s\n", e.what());
        return exit_code(RunOutcome::ErrorExit);
    }
    // The exports of a finished run only: a run ended early has not computed every case.
    if (outcome == RunOutcome::Finished && !cli::write_exports(exports, results.results(), stderr))
        return exit_code(RunOutcome::ErrorExit);
    // The profile is drawn only after the exports have succeeded, because a failed export has
    // already returned.
    if (outcome == RunOutcome::Finished && profile.wanted() && !cli::write_profile(profile, results.results(), stderr))
        return exit_code(RunOutcome::ErrorExit);
    // Otherwise the run's outcome alone decides the exit code.
    return exit_code(outcome);
}
