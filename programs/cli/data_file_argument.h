#pragma once
// The data file named on the command line: the one argument that is no
// option ("-" alone is a name, not an option).

#include <cstdio>
#include <string>

namespace kanromo::cli {

inline bool is_option(const std::string& arg) { return !arg.empty() && arg[0] == '-' && arg != "-"; }

// Takes `arg` as the data file; false, with the message on standard error,
// when one was named already.
inline bool take_data_file(const std::string& arg, std::string& data_file, bool& have_file) {
    if (have_file) {
        std::fprintf(stderr, "kanromo: データファイルは一つだけ指定します\n");
        return false;
    }
    data_file = arg;
    have_file = true;
    return true;
}

}  // namespace kanromo::cli
