/*
 * Generates the text of a data file for a gridded pipe network. A supply pipe feeds a square mesh
 * of loops from the source, and chains of hydrant nodes hang off the mesh until the requested node
 * count is reached. build_layout picks the mesh size and lays out the pipes and the loop list by
 * node id. upstream_order then numbers the records so each node follows every node upstream of it,
 * and the writers emit each section with those record numbers. All varying values come from seeded
 * linear congruential sequences, so the same options always give the same text.
 */
#include "bench/grid_network.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <vector>

namespace kanromo::bench {

namespace {

constexpr int kMinNodes = 9;
constexpr int kMaxNodes = 400;
// The cap counts the loop list's node names, its blank separators and its closing E, as
// loop_list_entries does; build_layout shrinks the mesh to stay within it.
constexpr int kMaxLoopListEntries = 1000;
constexpr int kLateralLength = 5;  // hydrant nodes of a lateral, at least

// Node ids of the layout (not record numbers): 0 is the source, then the
// junctions row by row, the middle nodes of the horizontal sides, those of
// the vertical sides, and the lateral nodes.
struct Layout {
    // Cells per side; the mesh has (a + 1) × (a + 1) junctions.
    int a = 0;
    bool single_pipe_sides = false;
    int nodes = 0;
    // Indexed by node id and sized to the requested node count before any pipe is added.
    std::vector<std::vector<int>> successors;  // pipes leaving each node, in slot order
    std::vector<std::vector<int>> groups;      // loop list: the supply pipe, the cells, the laterals
    std::vector<int> lateral_of;               // for each lateral node: its lateral, else -1
    std::vector<std::vector<int>> laterals;    // the lateral nodes of each lateral, downstream order

    // For a = 2, the junctions are 1..9, the horizontal middles 10..15 and the vertical middles
    // 16..21. mesh_nodes gives 22, so the lateral ids start at 22.
    int junction(int r, int c) const { return 1 + r * (a + 1) + c; }
    int horizontal_middle(int r, int c) const { return 1 + (a + 1) * (a + 1) + r * a + c; }
    int vertical_middle(int r, int c) const { return 1 + (a + 1) * (a + 1) + (a + 1) * a + r * (a + 1) + c; }
    int mesh_nodes() const { return 1 + (a + 1) * (a + 1) + (single_pipe_sides ? 0 : 2 * a * (a + 1)); }
};

int cells_per_side(int nodes, bool single_pipe_sides) {
    // For 400 nodes this gives floor(√(400 / 6)) = 8 with middle nodes, and floor(√100) = 10 with
    // single-pipe sides.
    return std::max(1, static_cast<int>(std::floor(std::sqrt(nodes / (single_pipe_sides ? 4.0 : 6.0)))));
}

void add_pipe(Layout& l, int from, int to) { l.successors[static_cast<size_t>(from)].push_back(to); }

// Cells with one pipe a side, junction to junction.
void build_single_pipe_mesh(Layout& l) {
    const int a = l.a;
    for (int r = 0; r <= a; ++r) {
        for (int c = 0; c <= a; ++c) {
            // Pipes run only rightwards and downwards from junction (0, 0). The mesh therefore has
            // no directed cycle, which upstream_order needs.
            if (c < a) add_pipe(l, l.junction(r, c), l.junction(r, c + 1));
            if (r < a) add_pipe(l, l.junction(r, c), l.junction(r + 1, c));
        }
    }
    for (int r = 0; r < a; ++r) {
        for (int c = 0; c < a; ++c) {
            // Each cell's loop runs clockwise from its top-left junction and closes on that same
            // junction.
            l.groups.push_back({l.junction(r, c), l.junction(r, c + 1), l.junction(r + 1, c + 1), l.junction(r + 1, c),
                                l.junction(r, c)});
        }
    }
}

void build_mesh(Layout& l) {
    const int a = l.a;
    // The source's only pipe, to the top-left junction, forms the first group of the loop list,
    // ahead of the cells.
    add_pipe(l, 0, l.junction(0, 0));
    l.groups.push_back({0, l.junction(0, 0)});
    if (l.single_pipe_sides) return build_single_pipe_mesh(l);
    for (int r = 0; r <= a; ++r) {
        for (int c = 0; c <= a; ++c) {
            if (c < a) {
                // A middle node splits each side into two pipes in the same direction.
                add_pipe(l, l.junction(r, c), l.horizontal_middle(r, c));
                add_pipe(l, l.horizontal_middle(r, c), l.junction(r, c + 1));
            }
            if (r < a) {
                add_pipe(l, l.junction(r, c), l.vertical_middle(r, c));
                add_pipe(l, l.vertical_middle(r, c), l.junction(r + 1, c));
            }
        }
    }
    // Clockwise from the top left corner of each cell.
    for (int r = 0; r < a; ++r) {
        for (int c = 0; c < a; ++c) {
            l.groups.push_back({l.junction(r, c), l.horizontal_middle(r, c), l.junction(r, c + 1),
                                l.vertical_middle(r, c + 1), l.junction(r + 1, c + 1), l.horizontal_middle(r + 1, c),
                                l.junction(r + 1, c), l.vertical_middle(r, c), l.junction(r, c)});
        }
    }
}

// The mesh nodes a lateral can hang on: the middle nodes of the sides, or
// with single-pipe sides the junctions on the mesh's border (an inner
// junction already has two pipes in and two out).
std::vector<int> lateral_attachments(const Layout& l) {
    std::vector<int> nodes;
    if (!l.single_pipe_sides) {
        // Middle node ids form one block that starts right after the junctions and ends before
        // mesh_nodes.
        for (int id = 1 + (l.a + 1) * (l.a + 1); id < l.mesh_nodes(); ++id) nodes.push_back(id);
        return nodes;
    }
    for (int r = 0; r <= l.a; ++r)
        for (int c = 0; c <= l.a; ++c)
            if (r == 0 || c == 0 || r == l.a || c == l.a) nodes.push_back(l.junction(r, c));
    return nodes;
}

// The laterals hang on attachment nodes spread evenly over the mesh, each a
// chain of hydrant nodes.
void build_laterals(Layout& l, int lateral_nodes) {
    if (lateral_nodes <= 0) return;
    const std::vector<int> middles = lateral_attachments(l);
    // Each lateral gets at least kLateralLength nodes, or more when the attachments are too few to
    // take one lateral each. For example, 174 lateral nodes on 144 middles give 5 per lateral and
    // 35 laterals. The count can then never exceed the number of attachments.
    const int per_lateral = std::max(
        kLateralLength, (lateral_nodes + static_cast<int>(middles.size()) - 1) / static_cast<int>(middles.size()));
    const int count = (lateral_nodes + per_lateral - 1) / per_lateral;
    int next = l.mesh_nodes();
    for (int i = 0; i < count; ++i) {
        // Node counts differ by at most one between laterals.
        const int length = lateral_nodes / count + (i < lateral_nodes % count ? 1 : 0);
        // Lateral i takes attachment i × size / count; for 35 laterals over 144 middles that is 0,
        // 4, 8 and so on. Since the count never exceeds the size, no attachment gets two laterals.
        const int attach =
            middles[static_cast<size_t>(static_cast<long long>(i) * static_cast<long long>(middles.size()) / count)];
        std::vector<int> group{attach};
        std::vector<int> chain;
        int previous = attach;
        for (int j = 0; j < length; ++j) {
            // Lateral ids are handed out consecutively from mesh_nodes, so the last lateral ends
            // on id nodes − 1.
            add_pipe(l, previous, next);
            group.push_back(next);
            chain.push_back(next);
            l.lateral_of[static_cast<size_t>(next)] = i;
            previous = next++;
        }
        l.groups.push_back(group);
        l.laterals.push_back(chain);
    }
}

int loop_list_entries(const Layout& l) {
    // With the closing E, one separator per group, less the one the last group lacks. The 400-node
    // mesh with middle nodes has 787 names in 100 groups and gives 887 entries.
    int entries = 1;  // "E"
    for (const auto& g : l.groups) entries += static_cast<int>(g.size()) + 1;
    return entries - 1;  // no separator after the last group
}

Layout build_layout(const GridNetworkOptions& o) {
    if (o.nodes < kMinNodes || o.nodes > kMaxNodes)
        throw std::invalid_argument("grid network: nodes must be 9..400, not " + std::to_string(o.nodes));
    // Each day adds one case after the first; runs with the design allow one day fewer.
    const int max_days = o.design ? 19 : 20;
    if (o.days < 0 || o.days > max_days)
        throw std::invalid_argument("grid network: days must be 0.." + std::to_string(max_days));
    // The largest mesh whose loop list stays within its entries.
    for (int a = cells_per_side(o.nodes, o.single_pipe_sides);; --a) {
        Layout l;
        l.a = a;
        l.single_pipe_sides = o.single_pipe_sides;
        l.nodes = o.nodes;
        l.successors.resize(static_cast<size_t>(o.nodes));
        l.lateral_of.assign(static_cast<size_t>(o.nodes), -1);
        build_mesh(l);
        build_laterals(l, o.nodes - l.mesh_nodes());
        if (a == 1 || loop_list_entries(l) <= kMaxLoopListEntries) return l;
    }
}

// Records in upstream order: every node after the nodes upstream of it.
std::vector<int> upstream_order(const Layout& l) {
    std::vector<int> in(static_cast<size_t>(l.nodes), 0);
    for (const auto& s : l.successors)
        for (int to : s) ++in[static_cast<size_t>(to)];
    std::vector<int> order;
    // The source starts the queue, and a node joins it once all its incoming pipes are counted
    // off. So its record comes after every node upstream of it.
    std::deque<int> ready{0};
    while (!ready.empty()) {
        int n = ready.front();
        ready.pop_front();
        order.push_back(n);
        for (int to : l.successors[static_cast<size_t>(n)])
            if (--in[static_cast<size_t>(to)] == 0) ready.push_back(to);
    }
    // Fewer ordered nodes means some node is unreachable from the source or lies on a directed
    // cycle.
    if (static_cast<int>(order.size()) != l.nodes) throw std::logic_error("grid network: not a tree of loops");
    return order;
}

// In and out counts that the flow accumulation has a split rule for.
void check_counts(int in, int out) {
    // At most three pipes in and three out. Two out are allowed only with at most two in, and
    // three out only with exactly one in. An inner junction has two in and two out, and a lateral
    // on a middle node leaves it one in and two out.
    bool ok = in <= 3 && out <= 3 && (out != 2 || in <= 2) && (out != 3 || in == 1);
    if (!ok)
        throw std::logic_error("grid network: a node with " + std::to_string(in) + " in and " + std::to_string(out) +
                               " out");
}

// Deterministic values that vary from pipe to pipe and node to node.
struct Numbers {
    uint32_t state = 12345;
    int next(int low, int high) {
        state = state * 1103515245u + 12345u;
        // Takes bit 16 and up of the state and maps it into low..high inclusive. Each Numbers
        // starts from its own seed plus o.seed, so each section draws its own sequence.
        return low + static_cast<int>((state >> 16) % static_cast<uint32_t>(high - low + 1));
    }
};

std::string join(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i];
    }
    return out;
}

struct Writer {
    std::string text;
    void section(const std::string& comment, const std::string& data) {
        // A section is its comment line, a line holding *, then the data lines, each ended by CR
        // LF. A trailing newline in the data adds no empty line, but a blank line inside the data
        // is kept, which the loop list uses between groups.
        text += comment + "\r\n*\r\n";
        size_t start = 0;
        while (start < data.size()) {
            size_t end = data.find('\n', start);
            if (end == std::string::npos) end = data.size();
            text += data.substr(start, end - start) + "\r\n";
            start = end + 1;
        }
    }
};

std::string repeated(const std::string& value, int count) {
    return join(std::vector<std::string>(static_cast<size_t>(count), value));
}

void write_parameters(Writer& w, const GridNetworkOptions& o, int points) {
    const int cases = o.days + 1;
    // The fourth control field is 0 with the design and 1 with given diameters. The water-level
    // record carries the pressure-point count passed in from grid_network.
    w.section("制御レコード  管種数, 口径数, 流量, 管口径, 検討口径, 最小口径, 経過, 印刷, 調書, チェック, 結果, 配管",
              join({"3", "14", "0", o.design ? "0" : "1", "50", "75", std::to_string(o.progress_flag), "3", "1",
                    std::to_string(o.check_flag), "1", "1"}));
    w.section("水位レコード  計算精度, 高水位, 低水位, 代かき日数, 雑給水の種類数, 加減圧点数",
              join({o.accuracy, "120.0", "118.5", std::to_string(o.days), "1", std::to_string(points)}));
    w.section("散水パラメータ  散水効率, 管理用水, 副水源数, 土壌の種類数", "0.85,0,0,3");
    w.section("土壌名", "壌土,砂壌土,粘土");
    w.section("代かき減水深 (mm/日)", "120,150,100");
    w.section("管理減水深 (mm/日)", "15,20,12");
    w.section("普通期減水深 (mm/日)", "18,25,15");
    // The project name comes first, then one name per case: the base case, then one for each day.
    std::string names = "格子状管網 " + std::to_string(o.nodes) + " 節点\n普通期";
    for (int d = 1; d <= o.days; ++d) names += "\n代かき" + std::to_string(d) + "日目";
    w.section("事業名と各ケースの名前", names);
    w.section("管種名", "PVC,DCIP,SP");
    w.section("管種のＣ値", "130,130,110");
    w.section("管種の最小口径 (mm)", "50,350,800");
    w.section("管種の口径上限 (mm)", "350,800,2000");
    w.section("標準口径 (mm)", "75,100,125,150,200,250,300,350,400,450,500,600,700,800");
    // The design sections, with one provisional value per case, are written only when the design
    // is on.
    if (!o.design) return;
    w.section("計算口径の下限 Ｄmin (mm)", "0,87.5,112.5,137.5,175,225,275,325,375,425,475,550,650,750");
    w.section("計算口径の上限 Ｄmax (mm)", "87.5,112.5,137.5,175,225,275,325,375,425,475,550,650,750,850");
    w.section("仮口径 (mm)", repeated("200", cases));
    w.section("仮動水勾配 (‰)", repeated("3.0", cases));
}

// Given diameters (mm) when the design is off: large near the source,
// smaller towards the far corner, small on the laterals.
int given_diameter(const Layout& l, int from, int to) {
    if (from == 0) return 800;
    if (l.lateral_of[static_cast<size_t>(to)] >= 0) return 100;
    // j is the pipe's lower id, which is a junction on every mesh pipe because junction ids come
    // before middle ids. The diameter is 500 − 50 × (row + column), at least 150. For example,
    // junction (2, 3) gives 250, and the far corner of an 8-cell mesh gives 150.
    int j = std::min(from, to);
    int r = (j - 1) / (l.a + 1), c = (j - 1) % (l.a + 1);
    if (j > (l.a + 1) * (l.a + 1)) r = c = l.a / 2;  // a middle node: a mid-sized main
    return std::max(150, 500 - 50 * (r + c));
}

void write_connections(Writer& w, const GridNetworkOptions& o, const Layout& l, const std::vector<int>& order,
                       const std::vector<int>& record) {
    std::vector<int> in(static_cast<size_t>(l.nodes), 0);
    for (const auto& s : l.successors)
        for (int to : s) ++in[static_cast<size_t>(to)];
    Numbers numbers{12345u + o.seed};
    std::string data;
    for (int n : order) {
        const auto& succ = l.successors[static_cast<size_t>(n)];
        check_counts(in[static_cast<size_t>(n)], static_cast<int>(succ.size()));
        // Each node has three slots: unused ones keep an empty name and zeros, and the in and out
        // counts follow them, 15 fields in all, as on the E line.
        std::vector<std::string> names(3), diameters(3, "0"), lengths(3, "0"), kinds(3, "0");
        for (size_t s = 0; s < succ.size(); ++s) {
            names[s] = std::to_string(record[static_cast<size_t>(succ[s])]);
            diameters[s] = o.design ? "1" : std::to_string(given_diameter(l, n, succ[s]));
            // The supply pipe is 800 long; every other length is drawn from 150..450 in record
            // order, so lengths change with the seed and with the layout.
            lengths[s] = std::to_string(n == 0 ? 800 : numbers.next(150, 450));
            kinds[s] = std::string(1, '1');
        }
        std::vector<std::string> fields{std::to_string(record[static_cast<size_t>(n)])};
        for (auto* part : {&names, &diameters, &lengths, &kinds})
            fields.insert(fields.end(), part->begin(), part->end());
        fields.push_back(std::to_string(in[static_cast<size_t>(n)]));
        fields.push_back(std::to_string(succ.size()));
        data += join(fields) + "\n";
    }
    data += "E,,,,0,0,0,0,0,0,0,0,0,0,0";
    w.section("節点接続  節点, 後続点1,2,3, 口径1,2,3, 距離1,2,3, 管種1,2,3, 入, 出", data);

    std::string loops;
    for (size_t g = 0; g < l.groups.size(); ++g) {
        std::vector<std::string> names;
        for (int n : l.groups[g]) names.push_back(std::to_string(record[static_cast<size_t>(n)]));
        // An empty line separates the groups and E ends the list, matching what loop_list_entries
        // counts.
        loops += join(names) + "\n" + (g + 1 < l.groups.size() ? "\n" : "");
    }
    w.section("管網構成  閉じた管網は同じ向きに回る", loops + "E");
}

void write_node_data(Writer& w, const GridNetworkOptions& o, const std::vector<int>& order) {
    Numbers numbers{777u + o.seed};
    std::string areas, units;
    for (size_t i = 0; i < order.size(); ++i) {
        const int n = order[i];
        const std::string name = std::to_string(i + 1);
        const int area = n == 0 ? 0 : numbers.next(20, 60) * 100;
        // The day cycles in steps of 7 records. With days = 5, index 3 gets (21 mod 5) + 1 = 2.
        // The source, and every node when days is 0, get 0.
        const int day = n == 0 || o.days == 0 ? 0 : static_cast<int>(i * 7 % static_cast<size_t>(o.days)) + 1;
        const int soil = n == 0 ? 0 : static_cast<int>(i % 3) + 1;
        // The ground falls away from the source, ten centimetres a record.
        const double ground = 100.0 - static_cast<double>(i) * 0.1 + numbers.next(0, 20) / 10.0;
        char height[32];
        std::snprintf(height, sizeof height, "%.1f", ground);
        areas += join({name, std::to_string(area), height, std::to_string(day), std::to_string(soil)}) + "\n";
        // Every seventh record after the source gets 2 units. Index 0 is always the source, since
        // upstream_order starts from it.
        units += name + "," + (n != 0 && i % 7 == 0 ? "2" : "0") + "\n";
    }
    w.section("面積表  節点, 面積(m2), 地盤高(m), 代かき日, 土壌", areas);
    w.section("雑給水の種類  名前, 単位水量 (L/日)", "施設,500");
    w.section("雑給水の単位数  節点, 施設", units);
}

std::string write_pressure_points(const GridNetworkOptions& o, const Layout& l, const std::vector<int>& record) {
    std::vector<std::string> lines;
    // On the second node of a lateral, so that the device link is not the
    // first link of its route.
    auto second_node = [&](size_t lateral) {
        if (lateral >= l.laterals.size() || l.laterals[lateral].size() < 2)
            throw std::invalid_argument("grid network: too few laterals for the booster and the valve");
        return std::to_string(record[static_cast<size_t>(l.laterals[lateral][1])]);
    };
    // The booster takes the first lateral and the valve the last, so with both, two laterals are
    // needed to keep them on different nodes.
    if (o.booster && o.valve && l.laterals.size() < 2)
        throw std::invalid_argument("grid network: the booster and the valve need two laterals");
    if (o.booster) lines.push_back(second_node(0) + ",133.5");
    if (o.valve) lines.push_back(second_node(l.laterals.size() - 1) + ",-78.5");
    std::string data;
    for (const auto& line : lines) data += line + "\n";
    return data;
}

}  // namespace

// Builds the same layout as grid_network and throws on the same bad options. It reports the shape
// without checking the loop-list cap, the node order or the pressure points.
GridNetworkShape grid_network_shape(const GridNetworkOptions& options) {
    Layout l = build_layout(options);
    GridNetworkShape s;
    s.cells_per_side = l.a;
    s.mesh_nodes = l.mesh_nodes();
    s.laterals = static_cast<int>(l.laterals.size());
    s.lateral_nodes = l.nodes - l.mesh_nodes();
    for (const auto& succ : l.successors) s.pipes += static_cast<int>(succ.size());
    s.loop_list_entries = loop_list_entries(l);
    return s;
}

std::string grid_network(const GridNetworkOptions& o) {
    Layout l = build_layout(o);
    // build_layout returns a one-cell mesh even when its loop list is too long, so the cap is
    // checked here.
    if (loop_list_entries(l) > kMaxLoopListEntries)
        throw std::logic_error("grid network: the loop list needs more than 1000 entries");
    std::vector<int> order = upstream_order(l);
    std::vector<int> record(static_cast<size_t>(l.nodes));
    // record maps each node id to its 1-based record number; the source is always record 1.
    for (size_t i = 0; i < order.size(); ++i) record[static_cast<size_t>(order[i])] = static_cast<int>(i) + 1;

    // The points are made before the sections so that their count can go into the water-level
    // record.
    const std::string points = write_pressure_points(o, l, record);
    const int point_count = (o.booster ? 1 : 0) + (o.valve ? 1 : 0);
    Writer w;
    write_parameters(w, o, point_count);
    write_connections(w, o, l, order, record);
    write_node_data(w, o, order);
    if (point_count > 0) w.section("加減圧点  節点, 加減圧 (m)", points);
    return w.text;
}

}  // namespace kanromo::bench
