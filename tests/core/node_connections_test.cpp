#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/network_data.h"

namespace kanromo {
namespace {

using test::Calculation;
using namespace test::network_input;
using test::sp;

const std::string kHeader = "   節点   --後続点---      ---口径----    ---距離----    ---管種----   入  出 ";

// A name of at most five half-width letters in its field of 5.
std::string name5(const std::string& name) { return name + sp(5 - static_cast<int>(name.size())); }

// Record line of chain node k of n: N(k) → N(k+1) by a pipe of 100 mm and
// 50 m of kind 1; the last node has no pipe.
std::string chain_line(int k, int n) {
    std::string line = "   " + name5("N" + std::to_string(k)) + "  ";
    if (k < n) {
        line += name5("N" + std::to_string(k + 1)) + sp(10);
        line += " 100   0   0" + sp(3) + "  50   0   0" + sp(3) + "   1   0   0";
        line += (k == 1 ? "   0" : "   1") + std::string("   1");
    } else {
        line += sp(15) + "   0   0   0" + sp(3) + "   0   0   0" + sp(3) + "   0   0   0   1   0";
    }
    return line;
}

const std::string kEndLine =
    "   E    " + sp(2) + sp(15) + "   0   0   0" + sp(3) + "   0   0   0" + sp(3) + "   0   0   0   0   0";

TEST(NodeConnections, EchoesRecordsAsWrittenAndCountsPipesAndLengths) {
    // A record may span lines; a slot may have a diameter without a
    // successor; names longer than five characters push the line right.
    test::DataFileText d = network_with(1);
    d.set("節点接続",
          "A,B,C,,150.4,1,0,100.5,20,0,1,2,0,0,2\n"
          "LONGNAME,,,X,0,0,80,0,0,12.4,0,0,2,1,1\n"
          "B,,,\n0,0,0\n0,0,0,0,0,0,1,0\n"
          "C,,,,50,0,0,0,0,0,1,0,0,1,1\n"
          "E,,,,0,0,0,0,0,0,0,0,0,0,0")
        .set("管網", "A,B\n\nA,C\nE");
    // Stop at the prompt after the connection check, while the raw tables
    // still exist.
    Calculation run(d.text(), {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::No});
    PromptMarks marks(run);
    EXPECT_EQ(run.start(), RunOutcome::EndedByNo);

    std::vector<std::string> expected = {
        kHeader,
        "   A      B    C    "
        "     "
        " 150   1   0"
        "   "
        " 101  20   0"
        "   "
        "   1   2   0"
        "   0   2",
        "   LONGNAME  "
        "          X    "
        "   0   0  80"
        "   "
        "   0   0  12"
        "   "
        "   0   0   2"
        "   1   1",
        "   B      " + sp(15) +
            "   0   0   0"
            "   "
            "   0   0   0"
            "   "
            "   0   0   0"
            "   1   0",
        "   C      " + sp(15) +
            "  50   0   0"
            "   "
            "   0   0   0"
            "   "
            "   1   0   0"
            "   1   1",
        kEndLine,
        "",
        kPromptMark,
        "   節点の記入は正常でした ",
        "",
        "",
        kPromptMark,
    };
    EXPECT_EQ(lines_from(run, kHeader, 100), expected);

    const NetworkModel& m = run.ctx->model;
    EXPECT_EQ(m.node_count, 4.0f);
    EXPECT_EQ(m.pipe_count, 4.0f);    // A: 2, LONGNAME: 1, C: 1 (no successor)
    EXPECT_EQ(m.length_count, 3.0f);  // A: 2, LONGNAME: 1
    EXPECT_EQ(m.link_diameter(1, 1), 150.4f);
    EXPECT_EQ(m.link_length(1, 1), 100.5f);
    EXPECT_EQ(m.link_length(3, 2), 12.4f);
    EXPECT_EQ(m.successor_name(3, 2), "X");
    EXPECT_EQ(m.link_kind(3, 2), 2.0f);
    EXPECT_EQ(m.node_out_count[1], 2.0f);
    EXPECT_EQ(m.node_in_count[4], 1.0f);
    EXPECT_EQ(m.node_name[5], "E");  // the end record has its row too
    EXPECT_EQ(m.echo_line_count, 0);
}

TEST(NodeConnections, PagesOf32LinesRepeatTheHeader) {
    struct Case {
        int nodes;
        int check_flag;
        std::vector<std::string> tail;  // after the record lines of the first page
    };
    const Case cases[] = {
        // 32 records before the end record: the end record opens page 2.
        {32, 1, {"", "", kPromptMark, kHeader, kEndLine, "", kPromptMark, "   節点の記入は正常でした "}},
        // 32 records with the end record: the page break, then the closing
        // empty line and a second prompt.
        {31, 1, {"", "", kPromptMark, "", kPromptMark, "   節点の記入は正常でした "}},
        // Input check 2: pages, but no closing line and prompt.
        {31, 2, {"", "", kPromptMark, "     管網構成"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("nodes " + std::to_string(c.nodes) + ", check " + std::to_string(c.check_flag));
        Calculation run(chain_network(c.nodes, c.check_flag).text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        std::vector<std::string> expected = {kHeader};
        for (int k = 1; k <= c.nodes; ++k) expected.push_back(chain_line(k, c.nodes));
        if (c.nodes == 31) expected.push_back(kEndLine);
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(lines_from(run, kHeader, expected.size()), expected);
    }
}

TEST(NodeConnections, EndRecordDecidesTheNodeCount) {
    struct Case {
        std::string records;
        float nodes, pipes, lengths;
    };
    const Case cases[] = {
        {"E,B,,,100,0,0,10,0,0,1,0,0,0,1", 0, 0, 0},
        // Only the exact upper-case "E" ends the section.
        {"e,B,,,100,0,0,10,0,0,1,0,0,0,1\nB,,,,0,0,0,0,0,0,0,0,0,1,0\nE,,,,0,0,0,0,0,0,0,0,0,0,0", 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        std::string areas;
        for (int r = 1; r <= static_cast<int>(c.nodes); ++r) areas += "X,0,0,0,0\n";
        Calculation run(network_with(0).set("節点接続", c.records).set("管網", "P,Q\nE").set("面積", areas).text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        EXPECT_EQ(run.ctx->model.node_count, c.nodes);
        EXPECT_EQ(run.ctx->model.pipe_count, c.pipes);
        EXPECT_EQ(run.ctx->model.length_count, c.lengths);
    }
}

TEST(NodeConnections, FourHundredRecordsAtMost) {
    // 399 nodes and the end record as the 400th record; 400 nodes and "E"
    // right after them (its other fields pass as comments of the next
    // section); 401 nodes are refused.
    for (int nodes : {399, 400}) {
        SCOPED_TRACE(nodes);
        Calculation run(chain_network(nodes, 0).text());
        PromptMarks marks(run);
        run.start();
        EXPECT_TRUE(marks.stopped_at_summary()) << run.error_detail();
        EXPECT_EQ(run.ctx->model.node_count, static_cast<float>(nodes));
        EXPECT_EQ(run.ctx->model.loop_count, 1);
        EXPECT_EQ(run.ctx->model.max_loop_links, static_cast<float>(nodes - 1));
    }
    Calculation run(chain_network(401, 1).text());
    PromptMarks marks(run);
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    EXPECT_EQ(
        run.error_detail(),
        "節点が 400 を超えています（400 "
        "件目の記録のあとに終わりの「E」がなく、「N401」が続いています）（節点接続の節、データファイル 443 行目）");
    // Refused right after the 400th record line (400 = 12 pages of 32 + 16),
    // before the closing empty line and prompt.
    const auto& lines = run.log.lines;
    auto last_record = std::find(lines.begin(), lines.end(), chain_line(400, 401));
    ASSERT_NE(last_record, lines.end());
    EXPECT_EQ(*(last_record + 1), "   エラー内容: " + run.error_detail());
}

TEST(NodeConnections, SectionCutShortEndsTheRun) {
    test::DataFileText d = network_with(0);
    d.set("節点接続", "1,2,,,100").remove("管網").remove("面積");
    Calculation run(d.text());
    EXPECT_EQ(run.start(), RunOutcome::ErrorExit);
    // 40 lines of parameter sections, the comment line and the marker: the
    // record is line 43 and the file ends there.
    EXPECT_EQ(run.error_detail(),
              "データファイル 44 行目でファイルが終わりました（データが足りません）（節点接続の節）");
}

}  // namespace
}  // namespace kanromo
