// The texts of the exports: numbers that read back exactly, JSON strings and
// CSV fields, and the solver input file's names and devices.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/results/epanet_input.h"
#include "core/results/number_text.h"
#include "tests/support/case_names.h"

namespace kanromo {
namespace {

struct TextCase {
    const char* name;
    std::string (*write)(double);
    double value;
    const char* expected;
};

class ExactNumber : public ::testing::TestWithParam<TextCase> {};

TEST_P(ExactNumber, IsTheShortestTextOfTheValue) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.write(c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExactNumber,
    ::testing::Values(TextCase{"Zero", exact_number, 0.0, "0"}, TextCase{"NegativeZero", exact_number, -0.0, "0"},
                      TextCase{"Whole", exact_number, 118.5, "118.5"},
                      // A single value widened keeps the digits of the single value...
                      TextCase{"WidenedSingle", exact_number, static_cast<double>(113.842f), "113.842"},
                      TextCase{"SmallSingle", exact_number, static_cast<double>(1e-9f), "1e-09"},
                      // ...a double keeps all of its own.
                      TextCase{"Double", exact_number, 35.169996321201324, "35.169996321201324"},
                      TextCase{"BeyondSingle", exact_number, 1e300, "1e+300"},
                      TextCase{"Infinite", exact_number, std::numeric_limits<double>::infinity(), "null"}),
    test::CaseName());

struct QuotingCase {
    const char* name;
    const char* text;
    const char* json;
    const char* csv;
};

class Quoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(Quoting, EscapesWhatTheFormatNeeds) {
    const QuotingCase& c = GetParam();
    EXPECT_EQ(json_string(c.text), c.json);
    EXPECT_EQ(csv_field(c.text), c.csv);
}

INSTANTIATE_TEST_SUITE_P(Texts, Quoting,
                         ::testing::Values(QuotingCase{"Japanese", "東原地区", "\"東原地区\"", "東原地区"},
                                           QuotingCase{"Quote", "a\"b", "\"a\\\"b\"", "\"a\"\"b\""},
                                           QuotingCase{"Comma", "a,b", "\"a,b\"", "\"a,b\""},
                                           QuotingCase{"LineEnd", "a\r\nb", "\"a\\r\\nb\"", "\"a\r\nb\""},
                                           QuotingCase{"Control",
                                                       "a\x01"
                                                       "b\\",
                                                       "\"a\\u0001b\\\\\"",
                                                       "a\x01"
                                                       "b\\"}),
                         test::CaseName());

// A route from the source through a node whose name the solver cannot take
// to a node with a reducing valve.
RunResults route_with_valve(double set_level) {
    RunResults r;
    r.title = "試験";
    r.low_water_level_m = 100;
    CaseResults c;
    c.case_number = 1;
    c.case_name = "普通期";
    auto node = [](std::string name, double ground, double outflow) {
        NodeResult n;
        n.name = std::move(name);
        n.ground_m = ground;
        n.outflow_lps = outflow;
        return n;
    };
    c.nodes = {node("S", 50, 0), node("A 1", 40, 2), node("B", 20, 3)};
    auto pipe = [](int number, std::string from, std::string to) {
        PipeResult p;
        p.number = number;
        p.from = std::move(from);
        p.to = std::move(to);
        p.on_loop = true;
        p.length_m = 100;
        p.diameter_mm = 150;
        p.c_value = 130;
        p.flow_lps = 5;
        return p;
    };
    c.pipes = {pipe(1, "S", "A 1"), pipe(2, "A 1", "B")};
    PipeResult off;
    off.number = 3;
    off.from = "B";
    off.to = "C";
    c.pipes.push_back(off);
    LoopResult route;
    route.number = 1;
    route.open = true;
    c.loops = {route};
    DeviceResult valve;
    valve.kind = DeviceKind::ReducingValve;
    valve.node = "B";
    valve.loop = 1;
    valve.link = 2;
    valve.pipe = 2;
    valve.set_level_m = set_level;
    c.devices = {valve};
    r.cases = {c};
    return r;
}

bool has_line(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

TEST(EpanetInput, KeepsUsableNamesReplacesOthersAndPutsTheValveBehindItsPipe) {
    const RunResults r = route_with_valve(30);
    const std::string inp = epanet_input(r, r.cases[0]);
    EXPECT_TRUE(has_line(inp, " N\t40\t2 ;\"A 1\"")) << inp;
    EXPECT_TRUE(has_line(inp, " S\t100\t;水源 (低水位)")) << inp;
    EXPECT_TRUE(has_line(inp, " B_dev\t20\t0\t;減圧弁の手前")) << inp;
    EXPECT_TRUE(has_line(inp, " 1\tS\tN\t100\t150\t130\t0\tOpen")) << inp;
    EXPECT_TRUE(has_line(inp, " 2\tN\tB_dev\t100\t150\t130\t0\tOpen")) << inp;
    // The valve sets the grade 30 m at a node 20 m high: a pressure of 10 m.
    EXPECT_TRUE(has_line(inp, " V2\tB_dev\tB\t150\tPRV\t10\t0\t;減圧弁 設定水位 30 m")) << inp;
    EXPECT_TRUE(has_line(inp, "; 管 3 (B - C) は管網にも路線にもなく口径がないため省略")) << inp;
    EXPECT_TRUE(has_line(inp, " Headloss H-W")) << inp;
    EXPECT_TRUE(has_line(inp, " Units LPS")) << inp;
}

TEST(EpanetInput, ValveSetBelowTheGroundIsLeftOutWithItsReason) {
    const RunResults r = route_with_valve(10);
    const std::string inp = epanet_input(r, r.cases[0]);
    EXPECT_TRUE(has_line(inp, "; 減圧弁 \"B\": 設定水位が地盤より低いため省略")) << inp;
    EXPECT_EQ(inp.find("PRV"), std::string::npos) << inp;
    EXPECT_TRUE(has_line(inp, " 2\tN\tB\t100\t150\t130\t0\tOpen")) << inp;
}

}  // namespace
}  // namespace kanromo
