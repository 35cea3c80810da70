// The error details of the tables speak of the data, never of the program:
// every table of the network model, and every count the stages turn into an
// index, has plain Japanese words, and no detail a table raises names a
// table the way the program does.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "core/model/run_error.h"
#include "core/model/table.h"
#include "core/model/table_words.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

namespace fs = std::filesystem;

// The names of the tables declared in the network model, and the names the
// sources of the engine give to table_index and whole_count.
std::set<std::string> table_names_in_the_sources() {
    std::set<std::string> names;
    const std::regex declared(R"re(Table[12]<[^>]+>\s+\w+\{"(\w+)"\})re");
    const std::regex counted(R"re((?:table_index|whole_count)\([^;]*?,\s*"(\w+)"\))re");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KANROMO_SOURCE_DIR) / "core")) {
        const std::string source = test::read_all(entry.path());
        for (const std::regex* pattern : {&declared, &counted})
            for (std::sregex_iterator m(source.begin(), source.end(), *pattern), end; m != end; ++m)
                names.insert((*m)[1]);
    }
    return names;
}

std::string detail_of(void (*raise)(const char*), const char* name) {
    try {
        raise(name);
    } catch (const RunError& e) {
        return e.what();
    }
    return "";
}

TEST(TableWords, EveryTableAndCountHasPlainWordsInItsDetails) {
    const std::set<std::string> names = table_names_in_the_sources();
    ASSERT_GT(names.size(), 90u) << "the declarations of the network model were not found";
    // The program's names are lower case with underscores.
    const std::regex program_name("[a-z]+_[a-z_]+|[a-z]{4,}");
    void (*const raisers[])(const char*) = {
        [](const char* t) { throw_table_index_error(t, 11, 10); },
        [](const char* t) { throw_table_index_error(t, 1, -1); },
        [](const char* t) { throw_table_index_error(t, 4, 2, 3, 5); },
        [](const char* t) { throw_table_index_error(t, 1, 1, -1, -1); },
        [](const char* t) { throw_table_size_error(t, -1); },
        [](const char* t) { throw_table_size_error(t, 5, -1); },
        [](const char* t) { table_index(1e300, t); },
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const TableWords* words = table_words(name);
        ASSERT_NE(words, nullptr) << "no words for " << name << " in core/model/table_words.cpp";
        for (auto raise : raisers) {
            const std::string detail = detail_of(raise, name.c_str());
            EXPECT_FALSE(detail.empty());
            EXPECT_FALSE(std::regex_search(detail, program_name)) << detail;
            EXPECT_NE(detail.find(words->what), std::string::npos) << detail;
        }
    }
}

}  // namespace
}  // namespace kanromo
