#pragma once
// Names of the cases of a parameterised test. Every case struct of a table
// has a `name` (letters, digits and underscores only), and the name
// generator gives it to the test, so that gtest and ctest list each case by
// what it checks rather than by its place in the table.

#include <gtest/gtest.h>

#include <string>

namespace kanromo::test {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace kanromo::test
