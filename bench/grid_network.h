#pragma once
// Data files of grid-like irrigation networks, for the benchmark and the
// tests: a mesh of main pipes, a × a square cells, each cell a closed loop
// whose sides are two pipes (a junction, a hydrant node in the middle, the
// next junction), fed from the source through one supply pipe and carrying
// hydrant laterals (open routes) on the middle nodes of its sides.
//
// The loop-heavy variant has cells with one pipe a side (junction to
// junction), as many as the loop list can hold, with the laterals on the
// junctions of the mesh's border.
//
// The water runs right and down through the mesh from the corner nearest the
// source; every cell is walked clockwise (top side left to right, right side
// downwards, bottom side right to left, left side upwards), so two
// neighbouring cells walk their common side in opposite directions. The
// records are in upstream order (every node after the node upstream of it),
// every node has at most three pipes in and out, in combinations that the
// flow accumulation has a split rule for, and the loop list stays within its
// 1000 entries.

#include <string>

namespace kanromo::bench {

struct GridNetworkOptions {
    int nodes = 100;       // node records, 9..400
    int days = 19;         // puddling days: up to 19 with the design, 20 without
    bool design = true;    // diameters designed (a design pass, then the final pass)
    bool booster = false;  // a booster pump on a lateral
    bool valve = false;    // a reducing valve on another lateral
    std::string accuracy = "0.001";
    int check_flag = 0;  // 0 = no echo of the input
    int progress_flag = 0;
    bool single_pipe_sides = false;  // the loop-heavy variant
    unsigned seed = 0;               // varies the lengths, areas and ground heights
};

// What the generated network is made of.
struct GridNetworkShape {
    int cells_per_side = 0;  // a: the mesh has a × a closed loops
    int mesh_nodes = 0;      // source, junctions and middle nodes of the sides
    int laterals = 0;        // open routes of hydrant nodes
    int lateral_nodes = 0;
    int pipes = 0;
    int loop_list_entries = 0;  // separators and the end entry included
};

GridNetworkShape grid_network_shape(const GridNetworkOptions& options);

// The data file as UTF-8 text with CR LF line ends. Throws
// std::invalid_argument for a node count or a number of days outside the
// ranges above.
std::string grid_network(const GridNetworkOptions& options);

}  // namespace kanromo::bench
