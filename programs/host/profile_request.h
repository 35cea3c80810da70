#pragma once
// The profile drawings asked for on a program's command line:
// `--profile FILE.pdf` and `--min-head M` (the effective head in metres
// below which the drawings shade it, 0 when not given).

#include <string>

namespace kanromo::host {

struct ProfileRequest {
    std::string pdf_file;  // empty: no drawings
    double min_head = 0;
    bool min_head_given = false;

    bool wanted() const { return !pdf_file.empty(); }
};

// Takes the option at argv[i] and its value (i then stands on the value).
// false when argv[i] is neither option; a value that is missing or wrong
// sets `fault` to the message for the user.
bool take_profile_option(int argc, char** argv, int& i, ProfileRequest& request, std::string& fault);

// After all options: what is wrong with the request as a whole (--min-head
// without --profile), or empty.
std::string profile_request_fault(const ProfileRequest& request);

}  // namespace kanromo::host
