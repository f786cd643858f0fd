#include "python/thread_parts.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/worker_threads.h"
#include "python/arguments.h"

namespace zelk::python {

std::size_t result_parts(std::size_t size, std::size_t min_per_part) {
    std::size_t threads = processors_available();
    const char* const text = std::getenv(THREADS_VARIABLE);
    if (text != nullptr && *text != '\0') {
        const std::optional<std::size_t> count = thread_count_from_text(text);
        if (!count) {
            argument_error(THREADS_VARIABLE, "expected a whole number of threads from 1 to " +
                                                 std::to_string(MAX_WORKER_THREADS) +
                                                 " (or unset: one per processor), got '" + text + "'");
        }
        threads = *count;
    }
    const std::size_t most = std::max<std::size_t>(1, size / std::max<std::size_t>(1, min_per_part));
    return std::min(threads, most);
}

}  // namespace zelk::python
