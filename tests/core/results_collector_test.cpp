// The results collector on the KGA example: every computed case in the order
// computed, the correction iterations the run log shows, loop walks that
// join link to link, and the devices with the heads of the calculation sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "core/results/results_collector.h"
#include "tests/support/run_harness.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

// The collector, and how many lines the run log held at each case.
class LoggedCollector : public CaseObserver {
public:
    // Wraps a ResultsCollector so each case also records how long the run log was when that case
    // finished. The referenced log must outlive the observer.
    explicit LoggedCollector(const test::RecordingLog& log) : log_(log) {}
    void case_computed(const RunContext& ctx) override {
        collector.case_computed(ctx);
        // The size is taken after forwarding, so entry i bounds the log lines written up to and
        // including case i.
        log_lines_at_case.push_back(log_.lines.size());
    }
    ResultsCollector collector;
    std::vector<size_t> log_lines_at_case;

private:
    const test::RecordingLog& log_;
};

class KgaResults : public ::testing::Test {
protected:
    // Runs the whole KGA example with the observer installed. The ASSERT stops the test and prints
    // the run's error detail if the run does not finish.
    void SetUp() override {
        run_ = std::make_unique<test::Calculation>(test::read_all(test::example_file("KGA.DAT")));
        observer_ = std::make_unique<LoggedCollector>(run_->log);
        run_->ctx->services.case_observer = observer_.get();
        ASSERT_EQ(run_->start(), RunOutcome::Finished) << run_->error_detail();
    }
    const RunResults& results() const { return observer_->collector.results(); }

    std::unique_ptr<test::Calculation> run_;
    std::unique_ptr<LoggedCollector> observer_;
};

TEST_F(KgaResults, HoldsEveryCaseOfBothPassesInTheOrderComputed) {
    const RunResults& r = results();
    EXPECT_EQ(r.title, "東原地区かんがい用水");
    EXPECT_EQ(r.case_names, (std::vector<std::string>{"普通期", "代かき１日目", "代かき２日目", "代かき３日目"}));
    // There are four cases in each of two passes, numbered 4 down to 1 within a pass. So i = 5 is
    // case 3 of the final pass, named by case_names[2].
    ASSERT_EQ(r.cases.size(), 8u);
    for (size_t i = 0; i < r.cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.cases[i].case_number, 4 - static_cast<int>(i % 4));
        EXPECT_EQ(r.cases[i].pass, i < 4 ? ResultPass::Design : ResultPass::Final);
        EXPECT_EQ(r.cases[i].case_name, r.case_names[static_cast<size_t>(r.cases[i].case_number - 1)]);
        EXPECT_EQ(r.cases[i].nodes.size(), 11u);
        EXPECT_EQ(r.cases[i].pipes.size(), 12u);
    }
}

TEST_F(KgaResults, CorrectionIterationsAreTheLastOnesTheRunLogShowsForTheCase) {
    // The group captures the iteration count. The last match in a case's log window is the value
    // the collector must hold.
    const std::regex progress("^修正回数  = ([0-9]+)  管網番号");
    size_t from = 0;
    for (size_t i = 0; i < results().cases.size(); ++i) {
        int last = 0;
        // Each window spans from the previous case's mark to this case's; for index 1 that is
        // lines log_lines_at_case[0] up to log_lines_at_case[1].
        for (size_t l = from; l < observer_->log_lines_at_case[i]; ++l) {
            std::smatch m;
            if (std::regex_search(run_->log.lines[l], m, progress)) last = std::stoi(m[1]);
        }
        from = observer_->log_lines_at_case[i];
        EXPECT_GT(last, 0) << "case " << i;
        EXPECT_EQ(results().cases[i].correction_iterations, last) << "case " << i;
    }
}

TEST_F(KgaResults, LoopWalksJoinLinkToLinkAndCountTheirLength) {
    for (const CaseResults& c : results().cases)
        for (const LoopResult& loop : c.loops) {
            SCOPED_TRACE("loop " + std::to_string(loop.number));
            ASSERT_FALSE(loop.links.empty());
            double walked = 0;
            for (size_t k = 0; k < loop.links.size(); ++k) {
                const WalkLink& w = loop.links[k];
                if (k > 0) {
                    EXPECT_EQ(w.from, loop.links[k - 1].to);
                }
                walked += w.length_m;
                EXPECT_DOUBLE_EQ(w.cumulative_length_m, walked);
                // Losses run with the flow; a plain link's grade falls by its cumulative loss.
                EXPECT_GE(w.head_loss_m * w.flow_lps, 0);
                // Device links are skipped, since their grade changes at the device rather than by
                // loss.
                if (!w.device) {
                    EXPECT_NEAR(w.from_grade_m - w.to_grade_m, w.to_cum_loss_m - w.from_cum_loss_m, 2e-3);
                }
            }
            if (!loop.open) {
                // A closed loop must end at the node it started from.
                EXPECT_EQ(loop.links.back().to, loop.links.front().from);
            }
        }
}

TEST_F(KgaResults, DevicesSetTheirNodeGradeWithTheSheetsSignedHead) {
    const CaseResults* c = results().find(ResultPass::Final, 1);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->devices.size(), 2u);
    for (const DeviceResult& d : c->devices) {
        SCOPED_TRACE(d.node);
        // The device node's grade equals its set level. The head magnitude lies within 5e-4 of the
        // grade change across the link, and it is negative exactly for reducing valves.
        EXPECT_DOUBLE_EQ(d.node_grade_m, d.set_level_m);
        // The head is the rounded grade difference across the device link.
        EXPECT_NEAR(std::fabs(d.head_m), std::fabs(d.node_grade_m - d.upstream_grade_m), 5e-4);
        EXPECT_EQ(d.head_m < 0, d.kind == DeviceKind::ReducingValve);
    }
    EXPECT_EQ(c->devices[0].node, "9");
    EXPECT_EQ(c->devices[0].kind, DeviceKind::ReducingValve);
    EXPECT_EQ(c->devices[1].node, "11");
    EXPECT_EQ(c->devices[1].kind, DeviceKind::Booster);
}

TEST_F(KgaResults, DesignedDiametersKeepTheirLargestUnroundedValueInTheFinalPass) {
    const RunResults& r = results();
    // designed_unrounded_mm is present exactly for designed pipes. Its expected value is the
    // largest over the design-pass cases for the same pipe, found at index number − 1.
    for (const PipeResult& p : r.find(ResultPass::Final, 1)->pipes) {
        SCOPED_TRACE(p.number);
        ASSERT_EQ(p.designed_unrounded_mm.has_value(), p.designed);
        if (!p.designed) continue;
        double largest = 0;
        for (const CaseResults& c : r.cases)
            if (c.pass == ResultPass::Design) largest = std::max(largest, *c.pipes[p.number - 1].designed_unrounded_mm);
        EXPECT_EQ(*p.designed_unrounded_mm, largest);
    }
}

}  // namespace
}  // namespace kanromo
