/*
 * Tests the report channel over the harness's in-memory files and printer. With output_device 1
 * the report goes to a file, and with 0 it goes to the printer. Each test opens with open_report,
 * writes lines, tab lines, empty lines and page breaks, and ends with close_report. The checks
 * then read the written bytes or the recorded printer pages. Failures to open or write surface as
 * RunError.
 */
#include <gtest/gtest.h>

#include "core/model/report_channel.h"
#include "tests/support/run_harness.h"

namespace kanromo {
namespace {

struct ReportFixture : ::testing::Test {
    // run is declared before ctx so that it is already built when the reference to its context is
    // bound; swapping the two members would bind to an unbuilt object.
    test::Calculation run{""};
    RunContext& ctx = *run.ctx;

    void open_file() {
        ctx.model.output_device = 1;
        open_report(ctx);
    }
    std::string bytes() { return run.files.written[kReportFileName]; }
};

TEST_F(ReportFixture, TabLinesCountCells) {
    open_file();
    report_tab_line(ctx, 10, "ab");
    report_tab_line2(ctx, "abc", 6, "x");
    report_tab_line2(ctx, "abcdefg", 6, "x");  // text1 reaches the column: wraps
    report_tab_line2(ctx, "節点", 6, "x");     // a full-width character is two cells
    report_tab_line2(ctx, "abcde", 6, "x");    // n - 1 cells: same line
    report_tab_line2(ctx, "abcdef", 6, "x");   // n cells: wraps
    close_report(ctx);
    // Column 10 is one-based, so nine spaces come before "ab". For report_tab_line2, text2 starts
    // at cell 6: "abc" gets two spaces. A text1 of 6 or more cells puts text2 on a new line after
    // five spaces.
    EXPECT_EQ(run.report_lines(), (std::vector<std::string>{"         ab", "abc  x", "abcdefg", "     x", "節点 x",
                                                            "abcdex", "abcdef", "     x"}));
}

TEST_F(ReportFixture, TextFileIsCp932WithCrLfAndNoPages) {
    open_file();
    report_line(ctx, "節点");
    report_new_page(ctx);
    report_empty_line(ctx);
    report_line(ctx, "é");
    close_report(ctx);
    // Expected: the first line's bytes with CRLF, nothing for the page break, a bare CRLF for the
    // empty line, and '?' with CRLF for the character the encoding cannot hold.
    EXPECT_EQ(bytes(), std::string("\x90\xDF\x93\x5F\r\n\r\n?\r\n", 11));
    EXPECT_TRUE(run.files.closed[kReportFileName]);
}

TEST_F(ReportFixture, PrinterSkipsPageBreaksWithNothingPrinted) {
    ctx.model.output_device = 0;
    open_report(ctx);
    EXPECT_FALSE(run.files.written.count(kReportFileName));
    EXPECT_EQ(run.printers.font, "ＭＳ 明朝");
    report_new_page(ctx);  // nothing printed yet
    report_line(ctx, "a");
    report_new_page(ctx);
    report_new_page(ctx);  // again nothing since the last break
    report_line(ctx, "b");
    close_report(ctx);
    // Of the three page breaks only the one between "a" and "b" starts a page, giving two pages.
    ASSERT_EQ(run.printers.pages.size(), 2u);
    EXPECT_EQ(run.printers.pages[0], std::vector<std::string>{"a"});
    EXPECT_EQ(run.printers.pages[1], std::vector<std::string>{"b"});
    EXPECT_TRUE(run.printers.ended);
}

TEST_F(ReportFixture, FailuresAreRunErrors) {
    ctx.model.output_device = 3;
    run.printers.installed = false;
    EXPECT_THROW(open_report(ctx), RunError);

    test::Calculation other("");
    other.ctx->model.output_device = 1;
    other.files.fail_create = true;
    EXPECT_THROW(open_report(*other.ctx), RunError);

    test::Calculation third("");
    third.ctx->model.output_device = 1;
    // One write is allowed, so "ok" goes out and the next write throws.
    third.files.fail_write_after = 1;
    open_report(*third.ctx);
    report_line(*third.ctx, "ok");
    EXPECT_THROW(report_line(*third.ctx, "fails"), RunError);
}

TEST_F(ReportFixture, CloseActsOnlyWhenOpened) {
    ctx.model.output_device = 1;
    close_report(ctx);  // never opened
    EXPECT_FALSE(run.files.written.count(kReportFileName));
}

}  // namespace
}  // namespace kanromo
