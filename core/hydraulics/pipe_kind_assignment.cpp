// Pipe kinds and C values of the loop links: the kind whose diameter range
// holds the link's diameter, otherwise the kind number written for the pipe;
// C of the first kind of that name; C 150 for large PVC pipes.

#include <unordered_map>

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/stages.h"
#include "core/model/run_context.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

namespace {

// PVC pipes of 175 mm and more take C 150, whatever their kind's C value.
const Text kPvc = "PVC";
constexpr float kLargePvcDiameter = 0.175f;
constexpr float kLargePvcC = 150;

}  // namespace

void assign_pipe_kinds(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "管種とＣ値"));
    NetworkModel& m = ctx.model;
    const long long kinds = m.pipe_kind_count;
    std::unordered_map<std::string, long long> first_kind_named;
    for (long long t = 1; t <= kinds; ++t) first_kind_named.emplace(m.pipe_kind_name[t], t);

    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        const float kind = m.loop_link_kind(k, g);
        for (long long t = 1; t <= kinds; ++t) {
            if (kind > 0 && kind == t) {
                m.loop_link_kind_name(k, g) = m.pipe_kind_name[t];
                break;
            }
        }
        const float d = m.loop_link_diameter(k, g);
        for (long long t = 1; t <= kinds; ++t) {
            float low = static_cast<float>(static_cast<double>(m.pipe_kind_dmin[t]) / 1000);
            float high = static_cast<float>(static_cast<double>(m.pipe_kind_dmax[t]) / 1000);
            if (d >= low && high > d) {
                m.loop_link_kind_name(k, g) = m.pipe_kind_name[t];
                break;
            }
        }
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        auto it = first_kind_named.find(m.loop_link_kind_name(l.k, l.g));
        if (it != first_kind_named.end()) m.loop_link_c_value(l.k, l.g) = m.pipe_kind_c[it->second];
    });
    for_each_loop_link(m, [&](const LoopLink& l) {
        if (m.loop_link_kind_name(l.k, l.g) == kPvc && m.loop_link_diameter(l.k, l.g) >= kLargePvcDiameter)
            m.loop_link_c_value(l.k, l.g) = kLargePvcC;
    });
}

}  // namespace kanromo
