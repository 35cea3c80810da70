#pragma once
// The values of the model's flags that the code compares. The flags keep
// the names and stored types of the data model (the pass switch an integer,
// the others single precision); a comparison names the value it tests.

#include <cstdint>

namespace kanromo {

// `output_device`: the destination of the reports.
inline constexpr int16_t kReportFile = 1;  // the text file 出力結果.txt; any other value, the printer

// `diameters_fixed`: the pass of the case loop.
inline constexpr int32_t kDesignPass = 0;  // diameters designed case by case, the largest kept
inline constexpr int32_t kFinalPass = 1;   // every case computed with the kept diameters

// `correction_call_count`: the loop corrections made in the current case of
// the design pass (counted on from the first value).
inline constexpr float kNoCorrectionCall = 0;      // reset at the end of every case
inline constexpr float kFirstCorrectionCall = 1;   // set before the trial balance of a case with a trial diameter
inline constexpr float kSecondCorrectionCall = 2;  // that case's next call uses the work tables of the first again

// `trace_variant`: the wording of the flow accumulation's progress lines.
inline constexpr float kTraceByFlowOption = 2;  // the one wording there is, in L/s or m3/s by `flow_option`

// `loop_is_open`[loop].
inline constexpr float kClosedLoop = 0;  // ends at its first node; its flows are corrected
inline constexpr float kOpenRoute = 1;   // only carries head losses

// `loop_link_reversed`[link, loop]: the pipe's direction against the walk.
inline constexpr float kAlongWalk = 0;    // the pipe runs from the from-node to the to-node
inline constexpr float kAgainstWalk = 1;  // the pipe runs from the to-node to the from-node

// `loop_link_device_flag`[link, loop].
inline constexpr float kPlainLink = 0;
inline constexpr float kDeviceLink = 1;  // its downstream end is a booster pump or reducing valve node

}  // namespace kanromo
