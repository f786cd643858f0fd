#include "python/result_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace zelk::python {

namespace {

constexpr std::size_t LARGE_ARRAY_BYTES = std::size_t{1} << 22;  // numpy's threshold for the advice
constexpr std::uintptr_t PAGE_BYTES = 4096;

}  // namespace

void prepare_result_memory(void* data, std::size_t bytes) {
    if (bytes < LARGE_ARRAY_BYTES) return;
    // madvise takes whole pages: those that lie wholly inside the array.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + PAGE_BYTES - 1) & ~(PAGE_BYTES - 1);
    const std::uintptr_t end = (start + bytes) & ~(PAGE_BYTES - 1);
    if (end <= first) return;
    void* const pages = reinterpret_cast<void*>(first);
    const std::size_t length = end - first;
#ifdef MADV_HUGEPAGE
    madvise(pages, length, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    madvise(pages, length, MADV_POPULATE_WRITE);
#endif
}

}  // namespace zelk::python
