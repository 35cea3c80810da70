#pragma once
// The lean kernel of the loop correction, the floor the program's
// correction is measured against: the same Hardy-Cross iterations on the
// same links (taken from a run, call by call), with nothing but the
// arithmetic they need. Per call it evaluates C^-1.85 × D^-4.87 once per
// pipe and the head losses of the open routes once; per iteration one power
// per pipe of a closed loop, the single-precision running sums of h and h/Q,
// the two divisions of h/Q per loop link and the correction of each loop.
// No checks, no progress lines, no tables: plain arrays.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/run_statistics.h"

namespace kanromo::bench {

// One call of the program's loop correction, as it loaded and stored the
// model tables. Per loop link at g × stride + k.
struct CorrectionCall {
    long long stride = 1;
    long long iterations = 0;
    std::vector<long long> links;   // per loop
    std::vector<char> closed;       // per loop
    std::vector<char> fixed_route;  // per loop: an open route taking no head loss from a closed loop
    std::vector<float> flow_correction;
    std::vector<double> flow;
    std::vector<float> length, c_value, diameter;
    std::vector<int32_t> earlier;     // position of the first link of an earlier loop on the pipe, or -1
    std::vector<int32_t> later_loop;  // loop of the first link of a later loop on the pipe, or 0
    // What the program stored at the end of the call.
    std::vector<double> end_flow, end_head_loss;
    std::vector<float> end_head_loss_cum, end_hq, end_hq_cum;
};

// Collects the calls of a run.
class CorrectionRecorder : public CorrectionObserver {
public:
    void correction_started(const NetworkModel& m) override;
    void correction_ended(const NetworkModel& m, long long iterations) override;
    std::vector<CorrectionCall> calls;
};

// The working arrays of the kernel, kept from run to run like the program's
// own memory.
struct LeanWork {
    std::vector<double> flow, head_loss, resistance;
    std::vector<float> head_loss_cum, hq, hq_cum, residual, flow_correction;
};

// The kernel over one call: its iterations from its starting flows. Returns
// the number of head losses computed.
long long run_lean_correction(const CorrectionCall& call, LeanWork& w);

// Whether the kernel's results are the program's, bit for bit; `what` names
// the first difference.
bool lean_results_match(const CorrectionCall& call, const LeanWork& w, std::string& what);

}  // namespace kanromo::bench
