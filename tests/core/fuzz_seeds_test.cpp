// The seed corpus of the fuzz target: every seed is a valid data file that
// runs to its normal end, so that the fuzzer starts from inputs that reach
// every section and every stage.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/model/report_channel.h"
#include "tests/support/run_harness.h"
#include "tests/support/test_files.h"

namespace kanromo {
namespace {

namespace fs = std::filesystem;

TEST(FuzzSeeds, EverySeedRunsToTheEndAndWritesItsReport) {
    const fs::path seeds = fs::path(KANROMO_SOURCE_DIR) / "fuzz" / "seeds";
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(seeds)) {
        const std::string name = entry.path().filename().string();
        test::Calculation run(test::read_all(entry.path()));
        EXPECT_EQ(run.start(), RunOutcome::Finished) << name << ": " << run.error_detail();
        if (run.ctx->model.output_device == 1)
            EXPECT_FALSE(run.report_lines().empty()) << name;
        else
            EXPECT_TRUE(run.printers.ended) << name;
        ++count;
    }
    EXPECT_GE(count, 10);
}

}  // namespace
}  // namespace kanromo
