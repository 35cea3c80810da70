/*
 * Pairs each link of a loop's walk with the device result of the case that acts on it, for the
 * drawings. The view holds pointers into case_results and loop, so both must outlive it.
 */
#include "core/profile/line_view.h"

namespace kanromo::profile {

LineView line_view(const CaseResults& case_results, const LoopResult& loop) {
    LineView view{&loop, std::vector<const DeviceResult*>(loop.links.size(), nullptr)};
    for (const DeviceResult& device : case_results.devices) {
        // Device link numbers are 1-based; devices of other loops and numbers below 1 are skipped.
        if (device.loop != loop.number || device.link < 1) continue;
        size_t k = static_cast<size_t>(device.link) - 1;
        // Numbers beyond the walk are ignored, and the first device found for a link wins over
        // later ones.
        if (k < view.devices.size() && !view.devices[k]) view.devices[k] = &device;
    }
    return view;
}

std::string line_name(const LoopResult& loop) { return "管網 NO" + std::to_string(loop.number); }

}  // namespace kanromo::profile
