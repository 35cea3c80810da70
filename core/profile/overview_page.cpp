/*
 * Builds one page with a horizontal bar chart of the least effective head of every loop with at
 * least one link, in ascending order. The axis covers 0, min_head and every head, widened to whole
 * tick steps. Bars below min_head take the shortfall colour, and a dashed line marks min_head
 * itself. Every position is computed through the x mapping, so the grid, the bars and the
 * reference line share one scale.
 */
#include "core/profile/overview_page.h"

#include <algorithm>
#include <cmath>

#include "core/profile/drawing_scale.h"
#include "core/profile/page_style.h"
#include "core/profile/profile_stations.h"

namespace kanromo::profile {

namespace {

constexpr double kChartLeft = 50, kChartRight = 235, kChartTop = 44, kChartBottom = 190;

struct Bar {
    std::string name;
    LeastHead least;
};

}  // namespace

Page overview_page(const CaseResults& case_results, const PageHeading& heading, double min_head) {
    Page page;
    add_page_heading(page, "最小有効水頭一覧", heading.project_title, heading.case_name);
    add_text(page, "管網ごとの有効水頭の最小値（小さい順）", {14, 25}, style::kSubheading, Align::Start, style::kInk,
             true);

    std::vector<Bar> bars;
    for (const LoopResult& loop : case_results.loops)
        if (!loop.links.empty()) bars.push_back({line_name(loop), least_effective_head(line_view(case_results, loop))});
    // The stable sort keeps loops with equal heads in their case order.
    std::stable_sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.least.head < b.least.head; });

    // The axis from the least to the greatest of the heads, 0 and the least
    // head asked for, on round ticks.
    double low = std::min(0.0, min_head), high = std::max(0.0, min_head);
    for (const Bar& bar : bars) {
        low = std::min(low, bar.least.head);
        high = std::max(high, bar.least.head);
    }
    // A span below 1 m is widened to 1 m, which also prevents a division by zero in x.
    if (high - low < 1) high = low + 1;
    // Aiming at about 8 ticks: for heads from -3.2 to 12 the step is tick_step(1.9) = 2, and the
    // axis becomes -4 to 12.
    double step = tick_step((high - low) / 8);
    low = std::floor(low / step) * step;
    high = std::ceil(high / step) * step;
    auto x = [&](double head) { return kChartLeft + (head - low) / (high - low) * (kChartRight - kChartLeft); };

    int decimals = step_decimals(step);
    // The small tolerance keeps the last tick even if repeated addition leaves h just above high.
    for (double h = low; h <= high + step * 1e-6; h += step) {
        add_stroke(page, {{x(h), kChartTop}, {x(h), kChartBottom}}, style::kGrid, 0.1);
        add_text(page, number_text(h, decimals), {x(h), kChartBottom + 4}, style::kSmall, Align::Middle);
    }
    add_text(page, "有効水頭 (m)", {kChartRight, kChartBottom + 9}, style::kSmall, Align::End);
    add_stroke(page, {{x(0), kChartTop}, {x(0), kChartBottom}}, style::kInk, 0.3);

    // Bars are 10 mm apart at most and are packed closer to fit the chart: 20 bars get (146 - 4) /
    // 20 = 7.1 mm.
    double pitch = bars.empty() ? 10 : std::min(10.0, (kChartBottom - kChartTop - 4) / bars.size());
    double size = std::min(style::kLabel, pitch * 0.7);
    double y = kChartTop + 2;
    for (const Bar& bar : bars) {
        double head = bar.least.head;
        Colour colour = head < min_head ? style::kShortfall : style::kBar;
        // Alpha is forced to 1, so each bar is drawn opaque whatever the style colour holds.
        colour.alpha = 1;
        // The bar runs from the zero line to the head, so negative heads extend to the left of
        // zero.
        add_rect(page, std::min(x(0), x(head)), y + pitch * 0.2, std::max(x(0), x(head)), y + pitch * 0.8, colour);
        // Moves the baseline down by about a third of the text size, which roughly centres the
        // text on the bar.
        double baseline = y + pitch / 2 + size * 0.35;
        add_text(page, bar.name, {14, baseline}, size);
        add_text(page, number_text(head, 3) + " m（節点 " + bar.least.node + "）",
                 {std::max(x(0), x(head)) + 1.5, baseline}, size);
        y += pitch;
    }
    add_stroke(page, {{x(min_head), kChartTop - 2}, {x(min_head), kChartBottom}}, style::kShortfall, 0.4, {1.5, 1});
    add_text(page, "基準 " + number_text(min_head, 3) + " m", {x(min_head), kChartTop - 3}, style::kSmall,
             Align::Middle, style::kShortfall);
    return page;
}

}  // namespace kanromo::profile
