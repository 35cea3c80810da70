/*
 * PromptMarks puts itself in the run's services as the prompter and wraps the run's scripted
 * prompter. At each continue prompt it logs a mark, and it answers No once the network summary has
 * been logged. The other functions build chain networks as text on top of small_network(), and
 * lines_from reads a window of the recorded log.
 */
#include "tests/support/network_data.h"
#include "tests/support/numbered_name.h"

#include <algorithm>

namespace kanromo::test::network_input {

PromptMarks::PromptMarks(Calculation& run, bool stop_at_summary) : run_(run), stop_at_summary_(stop_at_summary) {
    // From here on every message window of the run reaches this object instead of the scripted
    // prompter.
    run.ctx->services.prompter = this;
}

Answer PromptMarks::message_window(const std::string& text, WindowKind kind, const std::string& caption) {
    // Other messages go straight to the scripted prompter and leave no mark.
    if (text != "処理を続行しますか。") return run_.prompter.message_window(text, kind, caption);
    const auto& lines = run_.log.lines;
    // The summary is looked for in the whole log before the mark is pushed, so every prompt after
    // the summary line counts.
    bool after_summary = std::find(lines.begin(), lines.end(), kSummaryHeader) != lines.end();
    run_.log.lines.push_back(kPromptMark);
    // The No is given here without asking the scripted prompter, so this prompt uses none of its
    // queued answers.
    if (stop_at_summary_ && after_summary) {
        stopped_ = true;
        return Answer::No;
    }
    return run_.prompter.message_window(text, kind, caption);
}

DataFileText network_with(int check_flag, int flow_option) {
    DataFileText d = small_network();
    // network_with(1, 0) writes the control record "1,3,0,1,0,0,0,3,0,1,1,0".
    d.set("制御レコード", "1,3," + std::to_string(flow_option) + ",1,0,0,0,3,0," + std::to_string(check_flag) + ",1,0");
    return d;
}

std::string chain_connections(int nodes) {
    std::string text;
    for (int k = 1; k <= nodes; ++k) {
        std::string name = numbered("N", k);
        if (k < nodes)
            text += name + ",N" + std::to_string(k + 1) + ",,,100,0,0,50,0,0,1,0,0," + (k == 1 ? "0" : "1") + ",1\n";
        else
            text += name + ",,,,0,0,0,0,0,0,0,0,0,1,0\n";
    }
    return text + "E,,,,0,0,0,0,0,0,0,0,0,0,0";
}

std::string chain_route(int nodes) {
    std::string text;
    // chain_route(3) gives "N1,N2,N3" and then the end line "E".
    for (int k = 1; k <= nodes; ++k) text += (k > 1 ? ",N" : "N") + std::to_string(k);
    return text + "\nE";
}

std::string chain_areas(int nodes) {
    std::string text;
    // The water enters at N1, which takes none itself.
    for (int k = 1; k <= nodes; ++k)
        text += (k > 1 ? "\nN" : "N") + std::to_string(k) + (k > 1 ? ",1000" : ",0") + ",10,0,1";
    return text;
}

DataFileText chain_network(int nodes, int check_flag, int flow_option) {
    DataFileText d = network_with(check_flag, flow_option);
    d.set("節点接続", chain_connections(nodes)).set("管網", chain_route(nodes)).set("面積", chain_areas(nodes));
    return d;
}

std::vector<std::string> lines_from(const Calculation& run, const std::string& first, size_t count) {
    return slice(run.log_from(first), 0, count);
}

}  // namespace kanromo::test::network_input
