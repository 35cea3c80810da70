/*
 * Parses the export options into an ExportRequest and writes the requested files after a finished
 * run. The caller's loop tries take_export_option on each argument, and the function moves i past
 * any value it consumes. Once parsing is over, request_fault catches --case given without --inp.
 * write_exports then writes the JSON file, the two CSV files and the EPANET input in that order,
 * and carries on after a failure so that every failing file is reported. Each file goes through
 * write_whole_file, which turns a failed create, write or close into a message taken from errno.
 */
#include "programs/cli/export_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/results/epanet_input.h"
#include "core/results/results_csv.h"
#include "core/results/results_json.h"
#include "programs/host/system_services.h"

namespace kanromo::cli {

const char* const kExportHelp =
    "  --json FILE     全ケースの計算結果 (設計計算を含む) を JSON ファイル FILE に書く\n"
    "  --csv DIR       節点と管の計算結果をフォルダ DIR の nodes.csv と pipes.csv に書く\n"
    "                  (UTF-8 BOM 付き, CR LF; 表計算ソフトでそのまま開けます)\n"
    "  --inp FILE      一つのケースの管網を EPANET の入力ファイル FILE に書く\n"
    "  --case N        --inp のケース番号 (1 = 普通期, 省略時 1)\n";

namespace {

bool value_of(int argc, char** argv, int& i, std::string& value) {
    // An empty next argument counts as missing, so --json "" is refused rather than taken as a
    // name. i is advanced only when a value is taken.
    if (i + 1 >= argc || argv[i + 1][0] == '\0') return false;
    value = argv[++i];
    return true;
}

// A whole file replaced through the disk services (never left half
// written), its bytes handed over by write(file): "" or the reason it failed.
template <class Write>
std::string write_whole_file(const std::string& path, Write&& write) {
    DiskFileSystem files;
    // errno is cleared first so that a failure that sets no errno falls back to the fixed message
    // instead of reporting a stale cause.
    errno = 0;
    std::unique_ptr<ReportFile> file = files.create_file(path);
    if (!file) return errno ? std::strerror(errno) : "作成できません";
    bool ok = write(*file);
    // close is called even after a failed write, and a failed close also fails the file.
    ok = file->close() && ok;
    if (!ok) return errno ? std::strerror(errno) : "書き込めません";
    return "";
}

template <class Write>
bool write_one(const std::string& what, const std::string& path, Write&& write, std::FILE* err) {
    std::string why = write_whole_file(path, write);
    if (why.empty()) return true;
    std::fprintf(err, "kanromo: %s「%s」を書けません: %s\n", what.c_str(), path.c_str(), why.c_str());
    return false;
}

// Writes one text whole.
auto text(const std::string& bytes) {
    // The lambda keeps a reference, so the string must outlive the write. write_exports passes a
    // temporary and calls write_one in the same full expression, so the temporary is still alive.
    return [&bytes](ReportFile& file) { return file.write(bytes); };
}

// The folder of the CSV files, made when it does not exist.
bool csv_folder_ready(const std::string& folder, std::FILE* err) {
    struct stat info;
    // An existing folder is used as it is. A path that exists but is not a folder falls through to
    // mkdir, whose failure is then reported.
    if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    if (mkdir(folder.c_str(), 0777) == 0) return true;
    std::fprintf(err, "kanromo: CSV のフォルダ「%s」を作れません: %s\n", folder.c_str(), std::strerror(errno));
    return false;
}

}  // namespace

bool take_export_option(int argc, char** argv, int& i, ExportRequest& request, std::string& fault) {
    const std::string arg = argv[i];
    std::string* target = arg == "--json"  ? &request.json_file
                          : arg == "--csv" ? &request.csv_folder
                          : arg == "--inp" ? &request.inp_file
                                           : nullptr;
    if (target) {
        if (!value_of(argc, argv, i, *target))
            fault = arg + (arg == "--csv" ? " にはフォルダの名前を続けます" : " にはファイルの名前を続けます");
        // Returns true even with a fault: the option was recognised, and the caller reports the
        // fault.
        return true;
    }
    if (arg != "--case") return false;
    std::string value;
    char* end = nullptr;
    // When the value is missing, strtol is not called and end stays null; value is then empty, so
    // the test stops before *end is read. For example, "3x" leaves end on 'x' and is refused, and
    // so are "0" and "100001".
    long n = value_of(argc, argv, i, value) ? std::strtol(value.c_str(), &end, 10) : 0;
    if (value.empty() || *end != '\0' || n < 1 || n > 100000) {
        fault = "--case には 1 以上のケース番号を続けます";
    } else {
        request.inp_case = static_cast<int>(n);
        request.case_given = true;
    }
    return true;
}

std::string request_fault(const ExportRequest& request) {
    if (request.case_given && request.inp_file.empty()) return "--case は --inp と一緒に指定します";
    return "";
}

bool write_exports(const ExportRequest& request, const RunResults& results, std::FILE* err) {
    bool ok = true;
    // In pieces: the JSON of a large network runs to tens of megabytes.
    using PieceWriter = void (*)(const RunResults&, const std::function<void(std::string_view)>&);
    auto in_pieces = [&results](PieceWriter write) {
        return [&results, write](ReportFile& file) {
            bool written = true;
            // After the first failed piece, written stays false and no later piece is written,
            // although the writer still runs to its end.
            write(results, [&](std::string_view piece) { written = written && file.write(std::string(piece)); });
            return written;
        };
    };
    if (!request.json_file.empty())
        ok = write_one("JSON ファイル", request.json_file, in_pieces(write_results_json), err) && ok;
    if (!request.csv_folder.empty()) {
        if (csv_folder_ready(request.csv_folder, err)) {
            const std::string folder = request.csv_folder + "/";
            ok = write_one("CSV ファイル", folder + "nodes.csv", in_pieces(write_nodes_csv), err) && ok;
            ok = write_one("CSV ファイル", folder + "pipes.csv", in_pieces(write_pipes_csv), err) && ok;
        } else {
            ok = false;
        }
    }
    if (!request.inp_file.empty()) {
        // Only the final pass is searched. A case that is not found fails the EPANET file alone;
        // the JSON and CSV files already written stand.
        const CaseResults* the_case = results.find(ResultPass::Final, request.inp_case);
        if (!the_case) {
            std::fprintf(err, "kanromo: ケース %d はありません (ケースは 1 から %zu まで); --inp は書きません\n",
                         request.inp_case, results.case_names.size());
            ok = false;
        } else {
            ok =
                write_one("EPANET の入力ファイル", request.inp_file, text(epanet_input(results, *the_case)), err) && ok;
        }
    }
    return ok;
}

}  // namespace kanromo::cli
