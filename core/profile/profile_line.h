#pragma once
// What a profile drawing shows of one loop or route of a case: its links in
// walking order with the levels at both ends, and the booster pumps and
// reducing valves on them. The drawing's own view of the results, filled
// from the collected results of a run (profile_lines.h).

#include <string>
#include <vector>

namespace kanromo::profile {

enum class DeviceKind { None, BoosterPump, ReducingValve };

struct ProfileLink {
    std::string from, to;  // node names
    double length = 0;     // m
    // Levels at the from-node and the to-node, m.
    double from_ground = 0, to_ground = 0;
    double from_grade = 0, to_grade = 0;
    double from_static = 0, to_static = 0;
    // A booster pump or reducing valve sits at the downstream end of the
    // link's pipe: the to-node, or the from-node when the loop walks the
    // pipe against its direction. Its head change: + adds, − removes (m).
    DeviceKind device = DeviceKind::None;
    bool device_at_from = false;
    double device_head = 0;
};

struct ProfileLine {
    int loop_number = 0;
    bool closed = false;  // a closed loop, else an open route
    std::vector<ProfileLink> links;
};

struct ProfileCase {
    std::string case_name;
    std::vector<ProfileLine> lines;
};

// The profiles of a run: the cases of the final pass in the order they were
// computed (the order of the reports).
struct ProfileSet {
    std::string project_title;
    std::vector<ProfileCase> cases;
};

// The line's name as the reports name it: "管網 NO" and its number.
std::string line_name(const ProfileLine& line);

}  // namespace kanromo::profile
