// How many threads one call of the module splits its elements over: the
// environment variable ZELK_THREADS (a whole number from 1 to 256), or
// one per processor this process may run on; never so many that a thread
// gets fewer elements than pay for its start.
#pragma once

#include <cstddef>

namespace zelk::python {

// The environment variable of the thread count.
inline constexpr const char* THREADS_VARIABLE = "ZELK_THREADS";

// result_parts: the threads (at least 1) for a result of `size` elements,
// each of which takes at least `min_per_part` (and 1 below that).
// Read with the interpreter's lock held: raises ValueError, naming
// ZELK_THREADS, when it is set to anything but a thread count.
std::size_t result_parts(std::size_t size, std::size_t min_per_part);

}  // namespace zelk::python
