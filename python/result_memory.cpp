#include "python/result_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace zelk::python {

namespace {

// numpy's threshold for the huge-page advice.
constexpr std::size_t HUGE_PAGE_ARRAY_BYTES = std::size_t{1} << 22;
// Below this an array takes a few page faults at most: not worth a call.
constexpr std::size_t MAPPED_AHEAD_ARRAY_BYTES = std::size_t{1} << 16;
constexpr std::uintptr_t PAGE_BYTES = 4096;

}  // namespace

void prepare_result_memory(void* data, std::size_t bytes) {
    if (bytes < MAPPED_AHEAD_ARRAY_BYTES) return;
    // madvise takes whole pages: those that lie wholly inside the array.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + PAGE_BYTES - 1) & ~(PAGE_BYTES - 1);
    const std::uintptr_t end = (start + bytes) & ~(PAGE_BYTES - 1);
    if (end <= first) return;
    void* const pages = reinterpret_cast<void*>(first);
    const std::size_t length = end - first;
#ifdef MADV_HUGEPAGE
    if (bytes >= HUGE_PAGE_ARRAY_BYTES) madvise(pages, length, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(pages, length, MADV_POPULATE_WRITE);
#endif
}

}  // namespace zelk::python
