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

enum class OptionUse { NotMine, Taken, Fault };

// Takes argv[i] when it is one of the two options, with its value (then `i`
// points at the value). On a fault (a missing or bad value) `fault` says
// what is wrong, in the program's words.
OptionUse take_profile_option(int argc, char** argv, int& i, ProfileRequest& request, std::string& fault);

// After all options: what is wrong with the request as a whole (--min-head
// without --profile), or empty.
std::string profile_request_fault(const ProfileRequest& request);

}  // namespace kanromo::host
