// Writes the bad-input table as data files for the web edition's test:
// DIR/NNN.DAT for each case and DIR/cases.tsv with one line per case:
// number, name, the exit code its run must end with, the error detail.
// Usage: kanromo_bad_input_files DIR

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "programs/host/exit_code.h"
#include "tests/support/bad_input_cases.h"

int main(int argc, char** argv) {
    using namespace kanromo;
    if (argc != 2) {
        std::fprintf(stderr, "usage: kanromo_bad_input_files DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<test::BadInputCase> cases = test::cut_short_cases();
    for (test::BadInputCase& c : test::fault_class_cases()) cases.push_back(std::move(c));
    std::ofstream table(dir / "cases.tsv", std::ios::binary);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::string number = std::to_string(i + 1);
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
        std::ofstream(dir / (number + ".DAT"), std::ios::binary) << cases[i].data;
        table << number << '\t' << cases[i].name << '\t' << exit_code(cases[i].outcome) << '\t' << cases[i].detail
              << '\n';
    }
    return table ? 0 : 1;
}
