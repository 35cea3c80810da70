#pragma once
// The heap in use by this program, counted by its own operator new and
// delete: the bytes allocated now and the most since the last reset.

#include <cstddef>

namespace kanromo::bench {

std::size_t heap_in_use();
std::size_t heap_peak();
// Starts a new peak from the bytes in use now.
void reset_heap_peak();

}  // namespace kanromo::bench
