// The rows of a grid shared out over threads.
#pragma once

#include <functional>

namespace zelk::map {

// for_each_row: calls each_row(j) once for every row j = 0 .. rows - 1,
// spread over `threads` threads (1 or more): thread t takes rows t,
// t + threads, ..., so that each gets a fair share of the costly part of
// a plane. Returns when every row is done.
void for_each_row(int rows, int threads, const std::function<void(int)>& each_row);

}  // namespace zelk::map
