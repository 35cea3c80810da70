// The data-file check: every mistake the readers take silently is found at
// its line and field with its severity, the files that run well give no
// finding, and a field that cannot be read ends the check with the findings
// made before it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/grid_network.h"
#include "core/check/check_data_file.h"
#include "core/check/check_format.h"
#include "core/text/text_encoding.h"
#include "tests/support/case_names.h"
#include "tests/support/data_builder.h"
#include "tests/support/network_samples.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

using test::DataFileText;

// check_data_file takes the raw file bytes, as the example files are read, so the UTF-8 text is
// encoded to CP932 first.
std::vector<CheckFinding> check_text(const DataFileText& d) { return check_data_file(encode_cp932(d.text())); }

// The line (from 1) of the data file that is exactly `text`; 0 when none is.
long long line_holding(const DataFileText& d, const std::string& text) {
    // d.text() ends its lines with CR LF, so the text is split on that pair. The first exact match
    // wins, and "" finds the first empty line.
    const std::string all = d.text();
    long long line = 1;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        // A last line with no CR LF after it is still compared.
        if (end == std::string::npos) end = all.size();
        if (all.compare(start, end - start, text) == 0) return line;
        start = end + 2;
        ++line;
    }
    return 0;
}

std::string listing(const std::vector<CheckFinding>& findings) { return findings_text(findings); }

DataFileText small() { return test::small_network(); }

// Puts the records before a full 15-field end record, so that a case changes only the records.
DataFileText with_connections(const std::string& records) {
    return small().set("節点接続", records + "\nE,,,,0,0,0,0,0,0,0,0,0,0,0");
}

// By their first two fields these form the chain 1 → 2 → 3. The cases below change single fields
// of these records and name the field by number, counting from 1.
const std::string kRecord1 = "1,2,,,100,0,0,100,0,0,1,0,0,0,1";
const std::string kRecord2 = "2,3,,,100,0,0,100,0,0,1,0,0,1,1";
const std::string kRecord3 = "3,,,,0,0,0,0,0,0,0,0,0,1,0";

DataFileText two_loops() { return test::two_loop_network("0.001"); }

// designed("150", "3") gives no finding, so each case built from this can set one trial value to
// zero and the finding comes from that change alone.
DataFileText designed(const std::string& trial_d, const std::string& trial_i) {
    DataFileText d = small();
    test::add_design_criteria(d, 1);
    d.set("制御レコード", "1,6,0,0,50,75,0,3,0,0,1,0").set("仮口径", trial_d).set("仮勾配", trial_i);
    return d.set("標準口径", "75,100,125,150,200,250");
}

// One expected finding: the builder of the file and the exact text of the line the finding stands
// on.
struct FindingCase {
    const char* name;
    // A plain function pointer, so the lambdas in kFindingCases must capture nothing.
    DataFileText (*file)();
    const char* line_text;  // the whole line the finding stands on
    long long field;
    Severity severity;
    const char* section;
    // Taken over all findings of the file, so it can be worse than the finding's own severity.
    Severity worst;  // the worst finding of the file
};

class CheckFindingTest : public ::testing::TestWithParam<FindingCase> {};

TEST_P(CheckFindingTest, FoundAtItsLineAndFieldWithItsSeverity) {
    const FindingCase& c = GetParam();
    const DataFileText d = c.file();
    // The line is looked up in the UTF-8 text. CP932 keeps CR and LF as they are, so the line
    // numbers match those the check reports.
    const long long line = line_holding(d, c.line_text);
    ASSERT_GT(line, 0) << "no line " << c.line_text;
    const std::vector<CheckFinding> findings = check_text(d);
    // Other findings on the same file are allowed; only this one and the worst severity are
    // checked.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const CheckFinding& f) {
        return f.line == line && f.field == c.field && f.severity == c.severity && f.section == c.section &&
               !f.message.empty();
    });
    EXPECT_TRUE(found) << "expected " << severity_word(c.severity) << " at line " << line << " field " << c.field
                       << " in " << c.section << ", found:\n"
                       << listing(findings);
    EXPECT_EQ(worst_severity(findings), c.worst) << listing(findings);
    // Findings must be in line order; findings on the same line may come in any order.
    EXPECT_TRUE(std::is_sorted(findings.begin(), findings.end(),
                               [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; }));
}

// Some cases share a file and point at different findings in it. Area name 2x is found in 面積表 and
// again at field 2 of kRecord1. Loop node 3x is found in 管網構成 and again at field 2 of kRecord2.
const FindingCase kFindingCases[] = {
    {"AreaRowsInAnotherOrder",
     [] { return small().set("面積", "1,0,10,0,1\n3,10000,8,0,1\n2,10000,9,0,1"); }, "3,10000,8,0,1", 1,
     Severity::Error, "面積表", Severity::Error},
    {"GivenFlowRowsInAnotherOrder", [] { return test::small_given_flow_network("1,10,0\n3,8,1.5\n2,9,1.0"); },
     "3,8,1.5", 1, Severity::Error, "流量表", Severity::Error},
    {"AreaTableNameMisspelt", [] { return small().set("面積", "1,0,10,0,1\n2x,10000,9,0,1\n3,10000,8,0,1"); },
     "2x,10000,9,0,1", 1, Severity::Error, "面積表", Severity::Error},
    {"PipesOfAMisspeltNodeLoseTheirNumbers",
     [] { return small().set("面積", "1,0,10,0,1\n2x,10000,9,0,1\n3,10000,8,0,1"); }, kRecord1.c_str(), 2,
     Severity::Error, "節点接続", Severity::Error},
    {"LoopNodeMisspelt", [] { return small().set("管網", "1,2,3x\nE"); }, "1,2,3x", 3, Severity::Error, "管網構成",
     Severity::Error},
    {"PipeDroppedByAMisspeltLoopNode", [] { return small().set("管網", "1,2,3x\nE"); }, kRecord2.c_str(), 2,
     Severity::Error, "節点接続", Severity::Error},
    {"SubSourceNodeMisspelt",
     [] {
         // Adds a 副水源 section after 普通期減水深 whose node is 9, and also resets 散水パラメータ.
         return small().set("散水パラメータ", "0.8,0,1,1").insert_after("普通期減水深", "副水源", "9,5.0");
     },
     "9,5.0", 1, Severity::Error, "副水源", Severity::Error},
    {"PressurePointMisspelt",
     [] { return small().set("水位レコード", "0.001,100,90,0,0,1").set("加減圧", "3x,-5"); }, "3x,-5", 1,
     Severity::Error, "加減圧点", Severity::Error},
    {"EndRecordShortSwallowsComments",
     [] {
         // With the end record cut to a bare E, the finding falls on the line that follows it.
         // Here that line is a comment line of commas, which gives a warning; in the next case it
         // is the 管網 marker, which gives an error.
         DataFileText d = small().set("節点接続", kRecord1 + "\n" + kRecord2 + "\n" + kRecord3 + "\nE");
         d.remove("管網").insert_after("節点接続", "管網の注釈,,,,,,,,,,,,,,,", "1,2,3\nE");
         return d;
     },
     "管網の注釈,,,,,,,,,,,,,,,", 1, Severity::Warning, "節点接続", Severity::Warning},
    {"EndRecordShortSwallowsTheMarker",
     [] { return small().set("節点接続", kRecord1 + "\n" + kRecord2 + "\n" + kRecord3 + "\nE"); }, "管網", 1,
     Severity::Error, "節点接続", Severity::Error},
    {"BlankLineSlidesTheRecords", [] { return with_connections(kRecord1 + "\n\n" + kRecord2 + "\n" + kRecord3); }, "", 1,
     Severity::Error, "節点接続", Severity::Error},
    {"PipeBeyondTheOutCount", [] { return with_connections(kRecord1 + "\n2,3,,,100,0,0,100,0,0,1,0,0,1,0\n" + kRecord3); },
     "2,3,,,100,0,0,100,0,0,1,0,0,1,0", 2, Severity::Error, "節点接続", Severity::Error},
    {"InCountDisagrees", [] { return with_connections(kRecord1 + "\n" + kRecord2 + "\n3,,,,0,0,0,0,0,0,0,0,0,2,0"); },
     "3,,,,0,0,0,0,0,0,0,0,0,2,0", 14, Severity::Error, "節点接続", Severity::Error},
    {"ClosedLoopsWalkASharedPipeTheSameWay", [] { return two_loops().set("管網", "1,2\n\n2,3,6,5,2\n\n3,6,7,4,3\nE"); },
     "3,6,7,4,3", 2, Severity::Error, "管網構成", Severity::Error},
    {"PipeOnNoLoop",
     [] {
         // Adds node 4 with its own area row. The finding falls at field 2 of the new record 3 →
         // 4.
         return with_connections(kRecord1 + "\n" + kRecord2 + "\n3,4,,,100,0,0,100,0,0,1,0,0,1,1\n" +
                                 "4,,,,0,0,0,0,0,0,0,0,0,1,0")
             .set("面積", "1,0,10,0,1\n2,10000,9,0,1\n3,10000,8,0,1\n4,10000,7,0,1");
     },
     "3,4,,,100,0,0,100,0,0,1,0,0,1,1", 2, Severity::Error, "節点接続", Severity::Error},
    {"LoopLinkWithoutPipe", [] { return small().set("管網", "1,2\n\n1,3\nE"); }, "1,3", 2, Severity::Error, "管網構成",
     Severity::Error},
    {"RecordsNotInUpstreamOrder",
     [] {
         // Records 2 and 3, and the area rows to match, swap places. This gives only a note, at
         // field 2 of kRecord2.
         return with_connections(kRecord1 + "\n" + kRecord3 + "\n" + kRecord2)
             .set("面積", "1,0,10,0,1\n3,10000,8,0,1\n2,10000,9,0,1");
     },
     kRecord2.c_str(), 2, Severity::Note, "節点接続", Severity::Note},
    {"SourceNodeWithAnArea", [] { return small().set("面積", "1,500,10,0,1\n2,10000,9,0,1\n3,10000,8,0,1"); },
     "1,500,10,0,1", 2, Severity::Error, "面積表", Severity::Error},
    {"SourceNodeWithAGivenFlow", [] { return test::small_given_flow_network("1,10,2.5\n2,9,1.0\n3,8,1.0"); },
     "1,10,2.5", 3, Severity::Error, "流量表", Severity::Error},
    {"ZeroTrialGradient", [] { return designed("150", "0"); }, "0", 1, Severity::Error, "仮勾配", Severity::Error},
    {"ZeroTrialDiameter", [] { return designed("0.0", "3"); }, "0.0", 1, Severity::Error, "仮口径", Severity::Error},
    {"DiameterOneWhenGiven", [] { return with_connections("1,2,,,1,0,0,100,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,1,0,0,100,0,0,1,0,0,0,1", 5, Severity::Error, "節点接続", Severity::Error},
    {"PuddlingDayBeyondTheDays", [] { return small().set("面積", "1,0,10,0,1\n2,10000,9,2,1\n3,10000,8,0,1"); },
     "2,10000,9,2,1", 4, Severity::Warning, "面積表", Severity::Warning},
    {"NegativePuddlingDay", [] { return small().set("面積", "1,0,10,0,1\n2,10000,9,-1,1\n3,10000,8,0,1"); },
     "2,10000,9,-1,1", 4, Severity::Warning, "面積表", Severity::Warning},
    {"SoilBeyondTheSoils", [] { return small().set("面積", "1,0,10,0,1\n2,10000,9,0,3\n3,10000,8,0,1"); },
     "2,10000,9,0,3", 5, Severity::Error, "面積表", Severity::Error},
    {"PipeKindBeyondTheKinds", [] { return with_connections("1,2,,,100,0,0,100,0,0,4,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,100,0,0,100,0,0,4,0,0,0,1", 11, Severity::Warning, "節点接続", Severity::Warning},
    {"ZeroLength", [] { return with_connections("1,2,,,100,0,0,0,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,100,0,0,0,0,0,1,0,0,0,1", 8, Severity::Error, "節点接続", Severity::Error},
    {"NegativeLength", [] { return with_connections("1,2,,,100,0,0,-5,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,100,0,0,-5,0,0,1,0,0,0,1", 8, Severity::Error, "節点接続", Severity::Error},
    {"ZeroDiameter", [] { return with_connections("1,2,,,0,0,0,100,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,0,0,0,100,0,0,1,0,0,0,1", 5, Severity::Error, "節点接続", Severity::Error},
    {"ZeroCValue", [] { return small().set("C値", "0.0"); }, "0.0", 1, Severity::Error, "Ｃ値", Severity::Error},
    {"NegativeArea", [] { return small().set("面積", "1,0,10,0,1\n2,-5,9,0,1\n3,10000,8,0,1"); }, "2,-5,9,0,1", 2,
     Severity::Error, "面積表", Severity::Error},
    {"ZeroEfficiency", [] { return small().set("散水パラメータ", "0,0,0,1"); }, "0,0,0,1", 1, Severity::Error,
     "散水パラメータ", Severity::Error},
    {"ZeroAccuracy", [] { return small().set("水位レコード", "0,100,90,0,0,0"); }, "0,100,90,0,0,0", 1,
     Severity::Warning, "水位レコード", Severity::Warning},
    {"DuplicateNodeName", [] { return with_connections(kRecord1 + "\n" + kRecord2 + "\n2,,,,0,0,0,0,0,0,0,0,0,1,0"); },
     "2,,,,0,0,0,0,0,0,0,0,0,1,0", 1, Severity::Error, "節点接続", Severity::Error},
    {"GivenDiameterOutsideEveryKind",
     [] { return with_connections("1,2,,,500,0,0,100,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,500,0,0,100,0,0,1,0,0,0,1", 5, Severity::Warning, "節点接続", Severity::Warning},
    {"KindBoundsThatNeverHold", [] { return small().set("口径上限", "40"); }, "40", 1, Severity::Warning,
     "管種の口径上限", Severity::Warning},
    {"SuccessorMisspelt", [] { return with_connections("1,2x,,,100,0,0,100,0,0,1,0,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2x,,,100,0,0,100,0,0,1,0,0,0,1", 2, Severity::Error, "節点接続", Severity::Error},
    {"TextInANumberField",
     [] { return with_connections("1,2,,,100,0,0,100,0,0,1,x,0,0,1\n" + kRecord2 + "\n" + kRecord3); },
     "1,2,,,100,0,0,100,0,0,1,x,0,0,1", 12, Severity::Warning, "節点接続", Severity::Warning},
    {"TwoPipesBetweenTheSameNodes",
     [] {
         // Node 1 names successor 2 twice, with two sets of pipe data and an out-count of 2, and
         // node 2's in-count is 2 to match. The warning falls at field 3.
         return with_connections("1,2,2,,100,100,0,100,100,0,1,1,0,0,2\n2,3,,,100,0,0,100,0,0,1,0,0,2,1\n" + kRecord3);
     },
     // The loop takes one of the two; the other is on no loop, an error of its own.
     "1,2,2,,100,100,0,100,100,0,1,1,0,0,2", 3, Severity::Warning, "節点接続", Severity::Error},
};

INSTANTIATE_TEST_SUITE_P(DataFileCheck, CheckFindingTest, ::testing::ValuesIn(kFindingCases), test::CaseName());

TEST(DataFileCheck, FilesThatRunWellGiveNoFinding) {
    // Example files are checked as stored bytes; the built texts go through check_text so they are
    // encoded first.
    for (const char* example : {"KGA.DAT", "given_flows.DAT", "no_echo.DAT"}) {
        const std::vector<CheckFinding> findings = check_data_file(test::read_all(test::example_file(example)));
        EXPECT_TRUE(findings.empty()) << example << "\n" << listing(findings);
    }
    for (const DataFileText& d : {small(), two_loops(), designed("150", "3")}) {
        const std::vector<CheckFinding> findings = check_text(d);
        EXPECT_TRUE(findings.empty()) << listing(findings);
    }
}

TEST(DataFileCheck, GeneratedNetworksGiveNoFinding) {
    for (int nodes : {9, 25, 100, 400}) {
        for (bool design : {true, false}) {
            bench::GridNetworkOptions o;
            o.nodes = nodes;
            o.design = design;
            o.days = design ? 3 : 20;
            // check_flag is 1 only for the 25-node grid, so that setting is covered in both the
            // designed and the given mode.
            o.check_flag = nodes == 25 ? 1 : 0;
            // grid_network_shape is read before booster and valve are set, so both devices are
            // added only where the grid has at least two laterals.
            o.booster = o.valve = bench::grid_network_shape(o).laterals >= 2;
            const std::vector<CheckFinding> findings = check_data_file(encode_cp932(bench::grid_network(o)));
            EXPECT_TRUE(findings.empty()) << nodes << (design ? " designed\n" : " given\n") << listing(findings);
        }
    }
}

// After a field that cannot be read the check stops there, with what it
// found in the sections before.
TEST(DataFileCheck, StopsAtAHardReadErrorKeepingEarlierFindings) {
    // A zero efficiency gives a finding in 散水パラメータ before the cut, and that finding must survive
    // the stop.
    const DataFileText d = small().set("散水パラメータ", "0,0,0,1");
    std::string text = d.text();
    // find returns the start of that area row, so the text ends just after the CR LF of the row
    // before it.
    text = text.substr(0, text.find("2,10000,9,0,1"));  // the file ends inside the area table
    const std::vector<CheckFinding> findings = check_data_file(encode_cp932(text));
    // Exactly two findings: nothing from the sections after the stop is reported.
    ASSERT_EQ(findings.size(), 2u) << listing(findings);
    EXPECT_EQ(findings[0].section, "散水パラメータ");
    EXPECT_EQ(findings[1].severity, Severity::Error);
    EXPECT_EQ(findings[1].section, "面積表");
    // The stop is reported at the line the file would have had next, numbered as in the full file.
    EXPECT_EQ(findings[1].line, line_holding(d, "2,10000,9,0,1"));
    EXPECT_NE(findings[1].message.find("ファイルが終わりました"), std::string::npos);
}

TEST(DataFileCheck, ReportsEveryMistakeOfAFileAtOnce) {
    // Three mistakes in three sections. All must be reported, so the check cannot stop at the
    // first.
    const DataFileText d = small()
                               .set("散水パラメータ", "0,0,0,1")
                               .set("管網", "1,2,3x\nE")
                               .set("面積", "1,0,10,0,1\n3,10000,8,0,1\n2,10000,9,0,1");
    const std::vector<CheckFinding> findings = check_text(d);
    // Both swapped area rows must carry a finding, not only the first one out of order.
    for (const char* line : {"0,0,0,1", "1,2,3x", "3,10000,8,0,1", "2,10000,9,0,1"}) {
        const long long n = line_holding(d, line);
        EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const CheckFinding& f) { return f.line == n; }))
            << line << "\n"
            << listing(findings);
    }
}

TEST(DataFileCheck, TextAndJsonCarryEveryField) {
    CheckFinding f;
    f.severity = Severity::Warning;
    f.line = 12;
    f.field = 3;
    f.section = "管網構成";
    f.element = "節点「a\"b\\c」";
    f.message = "一つの文です。";
    const std::vector<CheckFinding> one = {f};
    // The text form gives line, field, severity word, the section in brackets, the element and the
    // message, then a count of each severity.
    EXPECT_EQ(findings_text(one),
              "12行 3欄  警告  [管網構成] 節点「a\"b\\c」: 一つの文です。\nエラー 0 件、警告 1 件、注意 0 件\n");
    // The JSON form escapes the quote and the backslash in the element and gives the severity both
    // as its word and as an English level.
    EXPECT_EQ(findings_json(one),
              "[\n  {\"severity\": \"警告\", \"level\": \"warning\", \"line\": 12, \"field\": 3, \"section\": "
              "\"管網構成\", \"element\": \"節点「a\\\"b\\\\c」\", \"message\": \"一つの文です。\"}\n]\n");
    // An empty list still gives a JSON array.
    EXPECT_EQ(findings_json({}), "[]\n");
}

}  // namespace
}  // namespace kanromo
