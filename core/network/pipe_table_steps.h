#pragma once
// The steps of the derived pipe tables, in the order they run. Each works on
// the whole network model.

namespace kanromo {

struct NetworkModel;

// link_pipe_number: the pipes (slots with a diameter) numbered in record and
// slot order, counting once for every pair of node-data rows that carry the
// names of the pipe's two ends.
void number_pipes(NetworkModel& m);

// loop_link_reversed: 1 when the last slot (in record and slot order) that
// joins the link's two nodes runs from its to-node to its from-node.
void set_loop_link_directions(NetworkModel& m);

// loop_link_pipe: the number of the last slot that joins the link's nodes in
// the link's direction.
void set_loop_link_pipes(NetworkModel& m);

// loop_link_input_diameter (m), loop_link_diameter, loop_link_length and
// loop_link_kind from the last used slot that carries the link's pipe number.
void copy_loop_link_data(NetworkModel& m);

// node_upstream_pipe: the numbers of the pipes that enter each node, in the
// order the used slots name it as successor; at most three.
void set_upstream_pipes(NetworkModel& m);

}  // namespace kanromo
