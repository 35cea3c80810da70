#pragma once
// `kanromo --check [--json] [DATAFILE]`: the data file checked without a
// calculation, every finding written to standard output (as text, or as a
// JSON array with --json). In this mode --json takes no file name.
//
// Exit codes: 0 nothing above 注意, 4 the worst is a 警告, 1 an エラー (or a
// file that cannot be read, or standard output that cannot take the
// findings), 3 a usage error.

namespace kanromo::cli {

// Whether the command line asks for the check.
bool asks_for_check(int argc, char** argv);

int run_check_command(int argc, char** argv);

}  // namespace kanromo::cli
