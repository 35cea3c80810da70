/*
 * Reads the --profile and --min-head options from the command line, moving the index past each
 * value it takes, and rejects --min-head given without --profile.
 */
#include "programs/host/profile_request.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kanromo::host {

// Returns true whenever argv[i] is one of these options, even with a fault set; false leaves the
// argument to the other options.
bool take_profile_option(int argc, char** argv, int& i, ProfileRequest& request, std::string& fault) {
    std::string arg = argv[i];
    if (arg == "--profile") {
        if (i + 1 >= argc || argv[i + 1][0] == '\0') {
            fault = "--profile には縦断図の PDF ファイルの名前を続けます";
            return true;
        }
        request.pdf_file = argv[++i];
        return true;
    }
    if (arg == "--min-head") {
        const char* text = i + 1 < argc ? argv[i + 1] : "";
        const char* end = text + std::strlen(text);
        double value = 0;
        auto [stop, ec] = std::from_chars(text, end, value);
        // The whole value must be a finite number: "2.5" is taken, while "2.5m", "inf" or a
        // missing value set the fault and leave i unchanged.
        if (*text == '\0' || ec != std::errc() || stop != end || !std::isfinite(value)) {
            fault = std::string("--min-head には有効水頭の基準 (m) を数で続けます") + (*text ? ": " : "") + text;
            return true;
        }
        ++i;
        request.min_head = value;
        request.min_head_given = true;
        return true;
    }
    return false;
}

std::string profile_request_fault(const ProfileRequest& request) {
    if (request.min_head_given && !request.wanted()) return "--min-head は --profile と共に指定します";
    return {};
}

}  // namespace kanromo::host
