/*
 * Runs the check mode. asks_for_check scans the whole command line for --check so that the caller
 * can branch before any other parsing. run_check_command then reads the same argv again and allows
 * only --json and a single data file. The file is read whole through the disk services and refused
 * when it is larger than kMaxDataFileBytes. It is then checked, and the findings are written as
 * text or JSON, with the exit code taken from the worst severity found.
 */
#include "programs/cli/check_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/check/check_data_file.h"
#include "core/check/check_format.h"
#include "core/model/data_file.h"
#include "programs/cli/data_file_argument.h"
#include "programs/host/check_exit_code.h"
#include "programs/host/system_services.h"

namespace kanromo::cli {

namespace {

constexpr int kExitError = kCheckExitError;
constexpr int kExitUsage = kCheckExitUsage;

}  // namespace

bool asks_for_check(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check") == 0) return true;
    return false;
}

int run_check_command(int argc, char** argv) {
    bool json = false;
    bool have_file = false;
    // Without a file argument the check reads KGA.DAT from the working directory, like the
    // calculation does.
    std::string data_file = "KGA.DAT";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // --check may stand anywhere, even after the file name, because asks_for_check finds it in
        // any position.
        if (arg == "--check") continue;
        if (arg == "--json") {
            json = true;
        } else if (cli::is_option(arg)) {
            std::fprintf(stderr, "kanromo: --check と一緒に使えるのは --json だけです: %s\n", arg.c_str());
            return kExitUsage;
        } else if (!cli::take_data_file(arg, data_file, have_file)) {
            return kExitUsage;
        }
    }
    DiskFileSystem files;
    std::optional<std::string> bytes = files.read_file(data_file);
    if (!bytes) {
        std::fprintf(stderr, "kanromo: データファイル「%s」を開けません（ファイルがないか、読めません）\n",
                     data_file.c_str());
        return kExitError;
    }
    if (bytes->size() > kMaxDataFileBytes) {
        std::fprintf(stderr, "kanromo: %s\n", data_file_too_large(data_file).c_str());
        return kExitError;
    }
    const std::vector<CheckFinding> findings = check_data_file(*bytes);
    const std::string out = json ? findings_json(findings) : findings_text(findings);
    // A short write or a failed flush counts as an error even when every finding was harmless, so
    // a truncated report never exits with the success code.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "kanromo: 標準出力に書けません\n");
        return kExitError;
    }
    return check_exit_code(worst_severity(findings));
}

}  // namespace kanromo::cli
