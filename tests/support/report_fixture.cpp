/*
 * Lets report tests fill a NetworkModel by hand and read back what the report wrote. set_loops
 * shapes and fills every per-loop and per-link table from plain value structs. ReportPages sets up
 * a project of three cases and opens the report channel on a chosen device. When a test reads the
 * lines or pages, it first closes the channel and then reads the in-memory file or printer.
 */
#include "tests/support/report_fixture.h"

#include <algorithm>

#include "core/model/report_channel.h"

namespace kanromo::test {

std::vector<std::string> page_top(const std::string& title_line, const std::string& case_line,
                                  const std::vector<std::string>& rest) {
    // Five empty lines come before the title: page_top("T", "C", {"x"}) gives 8 lines.
    std::vector<std::string> lines(5, "");
    lines.push_back(title_line);
    lines.push_back(case_line);
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

void set_loops(NetworkModel& m, const std::vector<LoopValues>& loops) {
    long long loop_count = static_cast<long long>(loops.size());
    long long max_links = 0;
    // Every [link, loop] table gets as many rows as the longest loop has links; shorter loops
    // leave their later rows as created.
    for (const LoopValues& loop : loops) max_links = std::max<long long>(max_links, loop.links.size());
    m.loop_count = static_cast<int32_t>(loop_count);
    m.max_loop_links = static_cast<float>(max_links);
    m.loop_link_count.create(loop_count);
    m.loop_number.create(loop_count);
    m.loop_is_open.create(loop_count);
    // All tables are created before any filling, grouped by element type so that one loop creates
    // each group.
    for (Table2<TableText>* t : {&m.loop_link_from, &m.loop_link_to, &m.loop_link_kind_name, &m.loop_link_device_label})
        t->create(max_links, loop_count);
    for (Table2<double>* t : {&m.loop_link_flow, &m.loop_link_head_loss}) t->create(max_links, loop_count);
    for (Table2<float>* t :
         {&m.loop_link_pipe, &m.loop_link_diameter, &m.loop_link_length, &m.loop_link_c_value, &m.loop_link_velocity,
          &m.loop_link_gradient, &m.loop_link_to_cum_loss, &m.loop_link_from_grade, &m.loop_link_to_grade,
          &m.loop_link_from_ground, &m.loop_link_to_ground, &m.loop_link_from_static, &m.loop_link_to_static,
          &m.loop_link_device_flag, &m.loop_link_device_head})
        t->create(max_links, loop_count);
    // Rows and columns are 1-based: loop g takes loops[g-1] and link k takes links[k-1], so cell
    // (k, g) holds link k of loop g.
    for (long long g = 1; g <= loop_count; ++g) {
        const LoopValues& loop = loops[static_cast<size_t>(g - 1)];
        // Each loop's own link count is stored apart from the shared row count in max_loop_links.
        m.loop_link_count[g] = static_cast<float>(loop.links.size());
        m.loop_number[g] = loop.number;
        m.loop_is_open[g] = loop.is_open;
        for (long long k = 1; k <= static_cast<long long>(loop.links.size()); ++k) {
            const LinkValues& v = loop.links[static_cast<size_t>(k - 1)];
            m.loop_link_from(k, g) = v.from;
            m.loop_link_to(k, g) = v.to;
            m.loop_link_kind_name(k, g) = v.kind;
            m.loop_link_pipe(k, g) = v.pipe;
            m.loop_link_diameter(k, g) = v.diameter;
            m.loop_link_length(k, g) = v.length;
            m.loop_link_c_value(k, g) = v.c_value;
            m.loop_link_flow(k, g) = v.flow;
            m.loop_link_head_loss(k, g) = v.head_loss;
            m.loop_link_velocity(k, g) = v.velocity;
            m.loop_link_gradient(k, g) = v.gradient;
            m.loop_link_to_cum_loss(k, g) = v.to_cum_loss;
            m.loop_link_from_grade(k, g) = v.from_grade;
            m.loop_link_to_grade(k, g) = v.to_grade;
            m.loop_link_from_ground(k, g) = v.from_ground;
            m.loop_link_to_ground(k, g) = v.to_ground;
            m.loop_link_from_static(k, g) = v.from_static;
            m.loop_link_to_static(k, g) = v.to_static;
            m.loop_link_device_flag(k, g) = v.device_flag;
            m.loop_link_device_label(k, g) = v.device_label;
            m.loop_link_device_head(k, g) = v.device_head;
        }
    }
}

ReportPages::ReportPages() {
    // case_name is created with 3 entries to match case_count, indexed 1 to 3.
    m.project_title = "試験地区";
    m.case_count = 3;
    m.case_name.create(3);
    m.case_name[1] = "普通期";
    m.case_name[2] = "代かき1日目";
    m.case_name[3] = "代かき2日目";
    m.current_case = 1;
}

void ReportPages::open(int16_t device) {
    // The device is set on the model before open_report is called.
    m.output_device = device;
    open_report(ctx);
}

std::vector<std::string> ReportPages::lines() {
    // The channel is closed before the in-memory file is read, so a test writes everything first
    // and reads at the end.
    close_report(ctx);
    return run.report_lines();
}

std::vector<std::vector<std::string>> ReportPages::pages() {
    close_report(ctx);
    // Each page is the list of lines the memory printer recorded on it.
    return run.printers.pages;
}

}  // namespace kanromo::test
