/*
 * Checks how the parameter sections of a data file are read and echoed: the control record, water
 * levels, irrigation and soil parameters, sub-sources, titles, pipe kinds and design criteria.
 * Most tests run a full Calculation on the small test network with edited sections and compare the
 * log after the five banner lines, the values left in the network model, or the error detail of a
 * run ending through the error exit. The echo test is parameterized over the input check and
 * assembles its expected log from shared pieces.
 */
#include <gtest/gtest.h>

#include "tests/support/case_names.h"
#include "tests/support/data_builder.h"
#include "tests/support/expected_lines.h"
#include "tests/support/network_data.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

using test::Calculation;
using test::DataFileText;
using test::joined;
using test::small_network;
using test::network_input::kPromptMark;
using test::network_input::PromptMarks;

// Every parameter section with several soils, a sub-source, three pipe kinds
// and the design criteria; the input check given.
DataFileText parameters(int check_flag) {
    DataFileText d = small_network();
    // The tenth control-record field is the input check, echoed in the tenth column; the
    // trial-value sections give four columns for the ordinary period and the three days, and Dmin
    // and Dmax one entry per standard diameter.
    d.set("制御レコード", "3,6,0,0,50,75,1,3,1," + std::to_string(check_flag) + ",1,A")
        .set("水位レコード", "0.001,120,118.5,3,0,0")
        .set("散水パラメータ", "0.85,0,1,3")
        .set("土壌名", "壌土,砂壌土,粘土")
        .set("代かき減水深", "120,150,100")
        .set("管理減水深", "15,20,12")
        .set("普通期減水深", "18,25,15")
        .insert_after("普通期減水深", "副水源", "N7,0,5,5,5.5")
        .set("表題", "東原地区\n普通期\n代かき1日目\n代かき2日目\n代かき3日目")
        .set("管種名", "PVC,DCIP,SP")
        .set("C値", "130,130,110")
        .set("最小口径", "50,300,800")
        .set("口径上限", "300,800,2000")
        .set("標準口径", "75,100,150,200,250,300")
        .insert_after("標準口径", "Dmin", "0,87.5,125,175,225,275")
        .insert_after("Dmin", "Dmax", "87.5,125,175,225,275,325")
        .insert_after("Dmax", "仮口径", "200,200,200,200")
        .insert_after("仮口径", "仮勾配", "5,5,5,0");
    return d;
}

// The log lines after the banner, at most `count` of them.
std::vector<std::string> parameter_echo(const Calculation& run, size_t count) {
    // The banner takes the first five log lines (empty, program name, empty, start time, empty),
    // so the echo starts at index 5.
    return test::slice(run.log.lines, 5, count);
}

// The echo of the control record, the water levels and the irrigation
// parameters with the input check given.
std::vector<std::string> irrigation_echo(int check_flag) {
    // Numbers come back in each section's own format: the low water level 118.5 as 119, the
    // efficiency 0.85 with two decimals, and the sub-source flows of N7 with two decimals under
    // one column per day.
    return {
        "    管    パ    流    管    検    最    経    印    調    チ    結　　配",
        "    種    イ    量    口    討    小    過    刷    書    エ    果　　管",
        "",
        "　　 3     6     0     0    50    75　　 1　　 3　　 1　   " + std::to_string(check_flag) + "　   1　   A",
        "",
        "    計    高    低    資    雑    減  ",
        "    算    水    水    料    給    圧  ",
        "",
        " 0.001　 120　 119　   3　   0　   0",
        "",
        "      散   管   副   土  ",
        "      水   水   水   壌  ",
        "",
        "    0.85    0　  1　  3",
        "",
        "",
        "   土壌名　　　       壌土     砂壌土    粘土     ",
        "   代かき減水深      120    150    100",
        "   管理　減水深       15     20     12",
        "   普通期減水深       18     25     15",
        "",
        "    節点            副水源水量",
        "            普通期     1日     2日     3日",
        "",
        "    N7        0.00    5.00    5.00    5.50",
    };
}

const std::vector<std::string> kTitleAndPipeKinds = {
    "", "                   東原地区 水理計算書", "", "    管  種       PVC    DCIP   SP     ", "",
};

// The lines of the design criteria that both input checks echo: the
// diameter limits of the pipe kinds with the standard diameters, and the
// trial values.
const std::vector<std::string> kDiameterLimits = {
    "      ＤMin       50    300    800",        "      ＤMax      300    800   2000", "", "      口径  ",
    "      Ｄ      75  100  150  200  250  300",
};
// The third day's trial gradient of 0 is what brings the warning with input check 1.
const std::vector<std::string> kTrialValues = {
    "             普通   1日   2日   3日",
    "   　仮口径   200   200   200   200",
    "   　仮勾配   5.0   5.0   5.0   0.0",
};

struct EchoCase {
    const char* name;
    int check_flag;
    bool prompt_after_irrigation;
    std::vector<std::string> design_criteria;  // the echo from the C values on
};

// Lets gtest show each instance by its name and input check in failure messages.
void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name << " (input check " << c.check_flag << ")"; }

struct ParameterEcho : ::testing::TestWithParam<EchoCase> {};

// The parameter sections echoed after the banner, with every continue prompt
// marked where it comes: the first one before the echo, one after the
// irrigation parameters with the input check at 1, one closing the design
// criteria.
TEST_P(ParameterEcho, SectionsAndPromptsByInputCheck) {
    const EchoCase& c = GetParam();
    Calculation run(parameters(c.check_flag).text());
    PromptMarks marks(run);
    run.start();
    // The run prompts once before the echo, with input check 1 once more after the irrigation
    // parameters, and in both cases after the design criteria; each prompt appears as kPromptMark
    // in the log.
    std::vector<std::string> expected = {kPromptMark};
    for (const std::string& line : irrigation_echo(c.check_flag)) expected.push_back(line);
    if (c.prompt_after_irrigation) expected.push_back(kPromptMark);
    expected.insert(expected.end(), kTitleAndPipeKinds.begin(), kTitleAndPipeKinds.end());
    expected.insert(expected.end(), c.design_criteria.begin(), c.design_criteria.end());
    expected.push_back(kPromptMark);
    EXPECT_EQ(parameter_echo(run, expected.size()), expected);
}

// With input check 1 the diameter ranges are shown as whole millimetres, 87.5 as 88, and three
// empty lines separate them from the trial values.
INSTANTIATE_TEST_SUITE_P(
    InputChecks, ParameterEcho,
    ::testing::Values(
        // Everything, with the C values, the diameter ranges and the
        // warning about the trial gradient of 0.
        EchoCase{"CheckOne", 1, true,
                 joined({{"    Ｃ  値       130    130    110"},
                         kDiameterLimits,
                         {"      Ｄmin    0   88  125  175  225  275", "      Ｄmax   88  125  175  225  275  325", "",
                          "", ""},
                         kTrialValues,
                         {"", "", "", "   警告   ********** 仮動水勾配が足りません **********", "", ""}})},
        // Neither the C values, nor the diameter ranges, nor the warning.
        EchoCase{"CheckTwo", 2, false, joined({kDiameterLimits, {"", ""}, kTrialValues, {"", "", "", "", ""}})}),
    test::CaseName());

TEST(ParameterReaders, InputCheckOffLogsOnlyTheTitleAndTheTwoEmptyLines) {
    Calculation run(parameters(0).text());
    run.start();
    // Five lines after the banner: an empty line, the title and three empty lines, with no
    // parameter echo.
    EXPECT_EQ(parameter_echo(run, 5),
              (std::vector<std::string>{"", "                   東原地区 水理計算書", "", "", ""}));
}

TEST(ParameterReaders, GivenDiametersAlwaysPromptAfterTheParameters) {
    // Design flag 0 with the input check off: two empty lines and the prompt.
    DataFileText d = small_network();
    // The answers are Yes then No: the run passes the first prompt and ends at the next, so the
    // log after the banner is the same five lines as with the check off.
    Calculation run(d.text(), {Answer::Yes, Answer::No});
    EXPECT_EQ(run.start(), RunOutcome::EndedByNo);
    EXPECT_EQ(run.log.lines, (std::vector<std::string>{"", "                          ゼムプログラム  ", "",
                                                       "                          計算開始時間  ＝  12:34:56", "", "",
                                                       "                   テスト地区 水理計算書", "", "", ""}));
}

TEST(ParameterReaders, DerivedValues) {
    struct Case {
        const char* diameter_option;
        int design_flag;
    } cases[] = {{"0", 1}, {"1", 0}, {"2", 0}, {"-1", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("diameter option ") + c.diameter_option);
        DataFileText d = small_network();
        // The fourth control-record field is the diameter option; only option 0, with the four
        // trial sections present, gives design flag 1.
        d.set("制御レコード", std::string("1,3,0,") + c.diameter_option + ",50,75,0,3,0,0,1,0");
        if (c.design_flag == 1) {
            d.insert_after("標準口径", "Dmin", "0,125,175")
                .insert_after("Dmin", "Dmax", "125,175,225")
                .insert_after("Dmax", "仮口径", "100")
                .insert_after("仮口径", "仮勾配", "5");
        }
        Calculation run(d.text(), {Answer::Yes, Answer::No});
        run.start();
        const NetworkModel& m = run.ctx->model;
        EXPECT_EQ(m.design_flag, c.design_flag);
        EXPECT_EQ(m.case_count, 1);
        // The fifth and sixth fields, 50 and 75, are stored divided by 1000.
        EXPECT_FLOAT_EQ(m.study_diameter, 0.05f);
        EXPECT_FLOAT_EQ(m.minimum_diameter, 0.075f);
        EXPECT_EQ(m.case_name[1], "普通期");
    }
}

TEST(ParameterReaders, GivenFlowsHaveNoSoilSections) {
    DataFileText d = small_network();
    // The third control-record field 1 selects given flows, so the four soil sections are left out
    // of the file.
    d.set("制御レコード", "1,3,1,1,0,0,0,3,0,0,1,0")
        .remove("土壌名")
        .remove("代かき減水深")
        .remove("管理減水深")
        .remove("普通期減水深");
    Calculation run(d.text(), {Answer::Yes, Answer::No});
    EXPECT_EQ(run.start(), RunOutcome::EndedByNo);
    const NetworkModel& m = run.ctx->model;
    // Neither the soil table nor the sub-source table is created.
    EXPECT_FALSE(m.soil_name.exists());
    EXPECT_FALSE(m.sub_source_flow.exists());
    EXPECT_EQ(m.project_title, "テスト地区");
    EXPECT_FLOAT_EQ(m.diameter_list[3], 200.0f);
}

// Each detail names the value and the limit or reason, and, where a data line is being read, the
// section and its line.
TEST(ParameterReaders, CapacityAndBadCountsEndThroughTheErrorExit) {
    struct Case {
        const char* name;
        DataFileText data;
        const char* detail;
    };
    // Pipe-kind tables hold 10 kinds and trial-value tables 20 cases; with given flows there is no
    // table of sub-source node names; counts that are negative or too large for a table, and
    // numbers beyond 16-bit integers, are refused.
    const Case cases[] = {
        {"eleventh C value",
         small_network()
             .set("制御レコード", "11,3,0,1,0,0,0,3,0,0,1,0")
             .set("管種名", "A,B,C,D,E,F,G,H,I,J,K")
             .set("C値", "1,2,3,4,5,6,7,8,9,10,11"),
         "管種 11 が管種のＣ値の表の範囲を超えています（管種は 10 までです）（Ｃ値の節、データファイル 31 行目）"},
        {"21st trial value",
         small_network()
             .set("制御レコード", "1,3,0,0,0,0,0,3,0,0,1,0")
             .set("水位レコード", "0.001,100,90,20,0,0")
             .set("表題", "T" + std::string(21, ','))
             .insert_after("標準口径", "Dmin", "0,125,175")
             .insert_after("Dmin", "Dmax", "125,175,225")
             .insert_after("Dmax", "仮口径", "1" + std::string(20, ',')),
         "ケース 21 が仮口径の表の範囲を超えています（ケースは 20 までです）（仮口径の節、データファイル 48 行目）"},
        {"sub-source with given flows",
         small_network()
             .set("制御レコード", "1,3,1,1,0,0,0,3,0,0,1,0")
             .set("散水パラメータ", "0.8,0,1,1")
             .remove("土壌名")
             .remove("代かき減水深")
             .remove("管理減水深")
             .set("普通期減水深", "N2,5"),
         "副水源の節点名の表がないため、副水源 1 を扱えません（副水源の節、データファイル 12 行目）"},
        {"negative pipe kind count", small_network().set("制御レコード", "-2,3,0,1,0,0,0,3,0,0,1,0"),
         "制御レコードの管種数 -2 で表を作れません（件数が負か、大きすぎます）"},
        {"huge soil count", small_network().set("散水パラメータ", "0.8,0,0,2000000000"),
         "土壌名の表を土壌の数 2000000000 で作れません（件数が負か、大きすぎます）（散水パラメータの節、データファイル "
         "9 行目）"},
        {"output device beyond 16 bits", small_network().set("制御レコード", "1,3,0,1,0,0,0,3,0,0,99999,0"),
         "データファイル 3 行目の数値 99999 が16 ビット整数の範囲を超えています（制御レコードの節）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculation run(c.data.text());
        EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
        EXPECT_EQ(run.error_detail(), c.detail);
    }
}

TEST(ParameterReaders, TextInNumberFieldsReadsAsZero) {
    DataFileText d = small_network();
    // The unreadable accuracy and day count become 0, leaving one case, the ordinary period; the C
    // value written in kanji numerals also reads as 0.
    d.set("水位レコード", "abc,100,90,x,0,0").set("C値", "百三十");
    Calculation run(d.text());
    run.start();
    EXPECT_EQ(run.ctx->model.accuracy, 0.0f);
    EXPECT_EQ(run.ctx->model.case_count, 1);
    EXPECT_EQ(run.ctx->model.pipe_kind_c[1], 0.0f);
}

}  // namespace
}  // namespace kanromo
