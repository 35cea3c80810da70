#pragma once
// Reports written from a model that the test fills by hand: the report goes
// to the in-memory text file (or printer) of a calculation that never runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expected_lines.h"
#include "tests/support/run_harness.h"

namespace kanromo::test {

// The lines of a page header: five empty lines, the title line, the case
// line and the report's own lines.
std::vector<std::string> page_top(const std::string& title_line, const std::string& case_line,
                                  const std::vector<std::string>& rest);

// What the reports read of one loop link.
struct LinkValues {
    std::string from{}, to{}, kind{};
    float pipe = 0;
    float diameter = 0;  // m
    float length = 0;
    float c_value = 0;
    double flow = 0;  // m3/s
    double head_loss = 0;
    float velocity = 0;
    float gradient = 0;
    float to_cum_loss = 0;
    float from_grade = 0, to_grade = 0;
    float from_ground = 0, to_ground = 0;
    float from_static = 0, to_static = 0;
    float device_flag = 0;
    std::string device_label{};
    float device_head = 0;
};

struct LoopValues {
    float number = 1;
    float is_open = 1;
    std::vector<LinkValues> links;
};

// Creates the loop tables and every [link, loop] table the reports read,
// shaped for these loops, and fills them.
void set_loops(NetworkModel& m, const std::vector<LoopValues>& loops);

// Project "試験地区", cases "普通期", "代かき1日目", "代かき2日目", case 1
// current.
class ReportPages : public ::testing::Test {
protected:
    Calculation run{""};
    RunContext& ctx = *run.ctx;
    NetworkModel& m = ctx.model;

    ReportPages();
    // Opens the report channel: 1 the text file, 0 the printer.
    void open(int16_t device = 1);
    // Closes the channel and gives the lines of the text file.
    std::vector<std::string> lines();
    // Closes the channel and gives the printed pages.
    std::vector<std::vector<std::string>> pages();
};

}  // namespace kanromo::test
