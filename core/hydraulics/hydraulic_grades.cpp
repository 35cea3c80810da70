// Cumulative head loss and hydraulic grade at both ends of every loop link,
// walked from the low water level of the source; a loop that starts where a
// link of an earlier loop ends continues from that link's values.

#include "core/hydraulics/case_tables.h"
#include "core/hydraulics/checked_arithmetic.h"
#include "core/hydraulics/stages.h"
#include "core/model/run_context.h"
#include "core/network/link_index.h"
#include "core/network/loop_link_walk.h"

namespace kanromo {

void compute_grades(RunContext& ctx) {
    StageScope stage(ctx, case_stage(ctx, "動水位の計算"));
    NetworkModel& m = ctx.model;
    const LinkIndex& index = link_index(ctx);
    const double lwl = m.low_water_level;
    for_each_loop_link(m, [&](const LoopLink& l) {
        const long long k = l.k, g = l.g;
        auto where = [&] { return link_text(m, k, g); };
        LinkRef junction = k == 1 ? index.junction(1, g) : LinkRef{};
        if (junction) {
            m.loop_link_from_cum_loss(1, g) = m.loop_link_to_cum_loss(junction.link, junction.loop);
            m.loop_link_to_cum_loss(1, g) = store_single(
                static_cast<double>(m.loop_link_from_cum_loss(1, g)) + m.loop_link_head_loss(1, g), "逓加損失", where);
        } else {
            m.loop_link_from_cum_loss(k, g) = m.loop_link_to_cum_loss(k - 1, g);
            m.loop_link_to_cum_loss(k, g) =
                store_single(static_cast<double>(m.loop_link_from_cum_loss(k, g)) + round3(m.loop_link_head_loss(k, g)),
                             "逓加損失", where);
        }
        m.loop_link_from_grade(k, g) = store_single(lwl - m.loop_link_from_cum_loss(k, g), "動水位", where);
        m.loop_link_to_grade(k, g) = store_single(lwl - m.loop_link_to_cum_loss(k, g), "動水位", where);
    });
}

}  // namespace kanromo
