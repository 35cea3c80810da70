#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/network_data.h"
#include "tests/support/numbered_name.h"

namespace kanromo {
namespace {

using test::Calculation;
using namespace test::network_input;
using test::sp;

// A → B, A → C, B → D, C → D. Record C also names B in slot 3, but its out
// count is 1, so that slot is not used.
const std::string kFourNodes =
    "A,B,C,,100,100,0,10,10,0,1,1,0,0,2\n"
    "B,D,,,100,0,0,10,0,0,1,0,0,1,1\n"
    "C,D,,B,100,0,100,10,0,10,1,0,1,1,1\n"
    "D,,,,0,0,0,0,0,0,0,0,0,2,0\n"
    "E,,,,0,0,0,0,0,0,0,0,0,0,0";
const std::string kFourAreas = "A,0,10,0,1\nB,100,10,0,1\nC,100,10,0,1\nD,100,10,0,1";

test::DataFileText four_nodes(int check_flag, const std::string& loop_list) {
    return network_with(check_flag).set("節点接続", kFourNodes).set("管網", loop_list).set("面積", kFourAreas);
}

// Every group as its nodes joined by ">", then "closed" or "open".
std::vector<std::string> groups(const NetworkModel& m) {
    std::vector<std::string> out;
    for (long long g = 1; g <= m.loop_count; ++g) {
        long long links = static_cast<long long>(m.loop_link_count[g]);
        std::string text;
        for (long long k = 1; k <= links; ++k) text += m.loop_link_from(k, g) + ">";
        text += m.loop_link_to(links, g) + (m.loop_is_open[g] == 0 ? " closed" : " open");
        out.push_back(text);
    }
    return out;
}

std::string missing_line(const std::string& from, const std::string& to) {
    // six spaces, from in 6, "  -     ", to in 6, the message
    auto field6 = [](const std::string& s) { return s + sp(6 - static_cast<int>(s.size())); };
    return sp(6) + field6(from) + "  -     " + field6(to) + "  の接続管路は有りません";
}

bool logged(const Calculation& run, const std::string& line) {
    return std::find(run.log.lines.begin(), run.log.lines.end(), line) != run.log.lines.end();
}

TEST(LoopList, GroupsBeginAtTheFirstEntryAndAfterEveryEmptyEntry) {
    struct Case {
        std::string list;
        std::vector<std::string> groups;  // when the list is accepted
        std::string error;                // otherwise
    };
    const std::string none = "に節点がありません（空の記入が続いたか、先頭か「E」の直前が空の記入です）";
    const Case cases[] = {
        {"A,B,D,C,A\n\nA,C\nE", {"A>B>D>C>A closed", "A>C open"}, ""},
        {"A,B,A\nE", {"A>B>A closed"}, ""},
        {"A\nB\nD\n\nC,D\nE", {"A>B>D open", "C>D open"}, ""},
        {"A,B,D,,C,D,B,A\nE", {"A>B>D open", "C>D>B>A open"}, ""},
        {"E", {}, "管網番号 1 の組" + none},
        {"\nA,B\nE", {}, "管網番号 1 の組" + none},
        {"A,B\n\n\nA,C\nE", {}, "管網番号 2 の組" + none},
        {"A,B\n\nE", {}, "管網番号 2 の組" + none},
        // One node: refused, but the groups after it are built right (the
        // check finds B → D, where a stuck cursor would look for C → B).
        {"A,B\n\nC\n\nB,D\nE", {}, "管網番号 2 の組は節点「C」一つだけです（組には 2 つ以上の節点が要ります）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Calculation run(four_nodes(1, c.list).text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(logged(run, "   節点の記入は正常でした "));
        EXPECT_EQ(
            std::count_if(run.log.lines.begin(), run.log.lines.end(),
                          [](const std::string& l) { return l.find("の接続管路は有りません") != std::string::npos; }),
            0);
        if (c.error.empty()) {
            EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
            EXPECT_EQ(groups(run.ctx->model), c.groups);
        } else {
            EXPECT_EQ(run.outcome, RunOutcome::ErrorExit);
            EXPECT_EQ(run.error_detail(), c.error);
            // Refused after the check and its closing prompt, before the echo.
            ASSERT_GE(run.log.lines.size(), 2u);
            EXPECT_EQ(run.log.lines.end()[-2], kPromptMark);
        }
    }
}

TEST(LoopList, CheckReportsLinksWithoutPipeAndEchoesTheComposition) {
    // D → C runs against the pipe C → D and is accepted; C → B is written in
    // an unused slot and is missing, like D → A.
    Calculation run(four_nodes(1, "A,B,D,C,A\n\nC,B\n\nLONGNODE,A,D\nE").text());
    PromptMarks marks(run);
    run.start();
    std::vector<std::string> expected = {
        missing_line("C", "B"),
        "      LONGNODE  -     A       の接続管路は有りません",
        missing_line("A", "D"),
        "   節点の記入は正常でした ",
        "",
        "",
        kPromptMark,
        "     管網構成",
        "",
        "       A    B    D    C    A    ",
        "       C    B    ",
        "       LONGNODEA    D    ",
        "",
        "",
        kPromptMark,
    };
    EXPECT_EQ(lines_from(run, expected[0], expected.size()), expected);
    EXPECT_EQ(run.ctx->model.connection_message_count, 3.0f);
}

TEST(LoopList, PromptAfterEveryTwentyMissingLinks) {
    // One route X1 → … → X(n+1) of n links, none of them a pipe.
    auto route = [](int links) {
        std::string list = "X1";
        for (int k = 2; k <= links + 1; ++k) list += ",X" + std::to_string(k);
        return list + "\nE";
    };
    // With the input check at 1: a line per link, the prompt after the 20th.
    {
        Calculation run(four_nodes(1, route(21)).text());
        PromptMarks marks(run);
        run.start();
        std::vector<std::string> expected;
        for (int k = 1; k <= 20; ++k)
            expected.push_back(missing_line(test::numbered("X", k), test::numbered("X", k + 1)));
        expected.push_back(kPromptMark);
        expected.push_back(missing_line("X21", "X22"));
        expected.push_back("   節点の記入は正常でした ");
        EXPECT_EQ(lines_from(run, expected[0], expected.size()), expected);
    }
    // With the input check off: no lines, but the prompts all the same.
    auto prompts = [](const Calculation& run) {
        return std::count(run.log.lines.begin(), run.log.lines.end(), kPromptMark);
    };
    Calculation baseline(four_nodes(0, "A,B\nE").text());
    PromptMarks baseline_marks(baseline);
    baseline.start();
    for (auto [links, extra] : {std::pair{19, 0}, {20, 1}, {21, 1}, {40, 2}}) {
        SCOPED_TRACE(links);
        Calculation run(four_nodes(0, route(links)).text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        EXPECT_EQ(prompts(run), prompts(baseline) + extra);
        EXPECT_FALSE(logged(run, missing_line("X1", "X2")));
    }
}

TEST(LoopList, CompositionPagesOf32Groups) {
    for (int count : {32, 33}) {
        SCOPED_TRACE(count);
        std::string list;
        for (int g = 1; g <= count; ++g) list += "A,B\n\n";
        list.erase(list.size() - 1);  // no empty entry before "E"
        // Input check 2: the composition is echoed without the check lines.
        Calculation run(four_nodes(2, list + "E").text());
        PromptMarks marks(run);
        run.start();
        std::vector<std::string> expected = {"     管網構成", ""};
        for (int g = 1; g <= std::min(count, 32); ++g) expected.push_back("       A    B    ");
        if (count == 33) {
            for (const std::string& line : {std::string(), kPromptMark, std::string("     管網構成"), std::string(),
                                            std::string("       A    B    ")})
                expected.push_back(line);
        }
        // Closing step, then the node data: one empty line, no echo.
        for (const std::string& line : {std::string(), std::string(), kPromptMark, std::string()})
            expected.push_back(line);
        EXPECT_EQ(lines_from(run, "     管網構成", expected.size()), expected);
        EXPECT_EQ(run.ctx->model.loop_count, count);
    }
}

TEST(LoopList, AtMostAThousandEntries) {
    auto alternating = [](int entries) {
        std::string list;
        for (int j = 1; j <= entries; ++j) {
            if (j > 1) list += ",";
            list += j % 2 ? "A" : "B";
        }
        return list;
    };
    // 999 nodes and the end entry: one group of 998 links.
    Calculation fits(four_nodes(0, alternating(999) + "\nE").text());
    PromptMarks marks(fits);
    fits.start();
    EXPECT_TRUE(marks.stopped_at_summary()) << fits.error_detail();
    EXPECT_EQ(fits.ctx->model.max_loop_links, 998.0f);
    EXPECT_EQ(fits.ctx->model.loop_list_length, 1000.0f);

    Calculation run(four_nodes(0, alternating(1000) + "\nE").text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(run.error_detail(),
              "管網の記入が 1000 を超えています（1000 "
              "件目までに終わりの「E」がありません）（管網構成の節、データファイル 50 行目）");
}

TEST(LoopList, MoreThanThreeUsedSlotsEndTheScanThatReachesThem) {
    // Record B claims four used slots.
    const std::string records =
        "A,B,,,100,0,0,10,0,0,1,0,0,0,1\n"
        "B,C,D,,100,100,0,10,10,0,1,1,0,1,4\n"
        "C,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "D,,,,0,0,0,0,0,0,0,0,0,1,0\n"
        "E,,,,0,0,0,0,0,0,0,0,0,0,0";
    struct Case {
        std::string list;
        bool check_passes;  // the pipe is found before slot 4 of record B
    };
    for (const Case& c : {Case{"A,B\nE", true}, Case{"B,C\nE", true}, Case{"C,D\nE", false}}) {
        SCOPED_TRACE(c.list);
        Calculation run(network_with(1).set("節点接続", records).set("管網", c.list).set("面積", kFourAreas).text());
        PromptMarks marks(run, false);
        EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
        EXPECT_EQ(
            run.error_detail(),
            "節点「B」（節点接続の 2 件目）の出の数 4 が 3 を超えています（一つの節点から出る管路は 3 本までです）");
        EXPECT_EQ(logged(run, "   節点の記入は正常でした "), c.check_passes);
        // When the check passes, the run ends only when the pipe tables are
        // derived, after the whole input has been echoed.
        EXPECT_EQ(logged(run, kSummaryHeader), c.check_passes);
    }
}

}  // namespace
}  // namespace kanromo
