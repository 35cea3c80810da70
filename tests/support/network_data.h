#pragma once
// Helpers of the network reader tests: data files with generated networks,
// and continue prompts made visible among the logged lines.

#include <string>
#include <vector>

#include "tests/support/data_builder.h"
#include "tests/support/expected_lines.h"
#include "tests/support/run_harness.h"

namespace kanromo::test::network_input {

// Stands in the recorded log for every continue prompt.
inline const std::string kPromptMark = "<続行?>";

// The network summary line that closes the input echo.
inline const std::string kSummaryHeader = "    節点数      管網数     口径      延長 ";

// Records a kPromptMark line for every continue prompt of the run, then lets
// the run's scripted prompter answer. Unless told otherwise it answers
// "いいえ" at the prompt after the network summary, so that a test of the
// input ends there and does not depend on the computation.
class PromptMarks : public Prompter {
public:
    explicit PromptMarks(Calculation& run, bool stop_at_summary = true);
    Answer message_window(const std::string& text, WindowKind kind, const std::string& caption) override;
    bool stopped_at_summary() const { return stopped_; }

private:
    Calculation& run_;
    bool stop_at_summary_;
    bool stopped_ = false;
};

// small_network() with the control record's input check and flow option
// given.
DataFileText network_with(int check_flag, int flow_option = 0);

// The connection records of a chain N1 → N2 → … → Nn, with the end record.
std::string chain_connections(int nodes);
// The loop list of one open route along the chain.
std::string chain_route(int nodes);
// Area records of the chain's nodes (area 1000, N1 none; ground height 10,
// day 0, soil 1).
std::string chain_areas(int nodes);

// network_with(...) holding a chain of n nodes.
DataFileText chain_network(int nodes, int check_flag, int flow_option = 0);

// The recorded lines from the first line equal to `first` on, `count` lines
// (fewer when the log ends first).
std::vector<std::string> lines_from(const Calculation& run, const std::string& first, size_t count);

}  // namespace kanromo::test::network_input
