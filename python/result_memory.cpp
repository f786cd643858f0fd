#include "python/result_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zelk::python {

namespace {

constexpr std::uintptr_t PAGE_BYTES = 4096;
constexpr std::size_t HUGE_PAGE_BYTES = std::size_t{1} << 21;
// Below this an array takes a few page faults at most: not worth a call.
constexpr std::size_t MAPPED_AHEAD_ARRAY_BYTES = std::size_t{1} << 16;

// What precedes the array in its memory: how to give the memory back and
// how many bytes the array has. Its size keeps the array 64-byte aligned
// in a mapping, and as aligned as the C library's blocks otherwise.
struct alignas(64) BlockHeader {
    std::size_t mapped_bytes;  // the mapping's length; 0: from calloc
    std::size_t bytes;         // the array's bytes
};

constexpr std::size_t HEADER_BYTES = sizeof(BlockHeader);

std::size_t round_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

BlockHeader* header_of(void* data) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(data) - HEADER_BYTES);
}

// A mapping of `length` bytes (whole huge pages) that begins on a huge-page
// boundary: a larger one, trimmed at both ends.
void* map_huge_aligned(std::size_t length) {
    void* const wide = mmap(nullptr, length + HUGE_PAGE_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
    if (wide == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(wide);
    const std::uintptr_t aligned = round_up(start, HUGE_PAGE_BYTES);
    if (aligned > start) munmap(wide, aligned - start);
    const std::uintptr_t end = start + length + HUGE_PAGE_BYTES;
    if (end > aligned + length) munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* allocate_result_memory(std::size_t bytes) {
    if (bytes > SIZE_MAX - HEADER_BYTES - 2 * HUGE_PAGE_BYTES) return nullptr;
    const std::size_t block_bytes = HEADER_BYTES + bytes;
    void* block = nullptr;
    std::size_t mapped_bytes = 0;
    if (bytes >= RESULT_MAPPING_BYTES) {
        mapped_bytes = round_up(block_bytes, HUGE_PAGE_BYTES);
        block = map_huge_aligned(mapped_bytes);
    } else {
        block = std::calloc(1, block_bytes);
    }
    if (block == nullptr) return nullptr;
    auto* header = static_cast<BlockHeader*>(block);
    header->mapped_bytes = mapped_bytes;
    header->bytes = bytes;
    return static_cast<char*>(block) + HEADER_BYTES;
}

void release_result_memory(void* data) {
    if (data == nullptr) return;
    BlockHeader* header = header_of(data);
    if (header->mapped_bytes != 0) {
        munmap(header, header->mapped_bytes);
    } else {
        std::free(header);
    }
}

void* resize_result_memory(void* data, std::size_t bytes) {
    void* const resized = allocate_result_memory(bytes);
    if (resized == nullptr || data == nullptr) return resized;
    std::memcpy(resized, data, std::min(bytes, header_of(data)->bytes));
    release_result_memory(data);
    return resized;
}

void prepare_result_memory(void* data, std::size_t bytes) {
    if (bytes < MAPPED_AHEAD_ARRAY_BYTES) return;
    // madvise takes whole pages: those that lie wholly inside the array.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + PAGE_BYTES - 1) & ~(PAGE_BYTES - 1);
    const std::uintptr_t end = (start + bytes) & ~(PAGE_BYTES - 1);
    if (end <= first) return;
#ifdef MADV_POPULATE_WRITE
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace zelk::python
