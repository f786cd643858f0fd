#include "map/row_threads.h"

#include <thread>
#include <vector>

namespace zelk::map {

void for_each_row(int rows, int threads, const std::function<void(int)>& each_row) {
    const auto interleaved = [rows, threads, &each_row](int first) {
        for (int j = first; j < rows; j += threads) each_row(j);
    };
    std::vector<std::jthread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(interleaved, t);
    interleaved(0);
    // The workers join as they go out of scope, before this returns.
}

}  // namespace zelk::map
