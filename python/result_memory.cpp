#include "python/result_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace zelk::python {

namespace {

constexpr std::size_t PAGE_BYTES = 4096;
constexpr std::size_t HUGE_PAGE_BYTES = std::size_t{1} << 21;
// Below this an array takes a few page faults at most: not worth a call.
constexpr std::size_t MAPPED_AHEAD_ARRAY_BYTES = std::size_t{1} << 16;
// Mappings given back are kept for reuse up to this many bytes in all: the
// arrays of two calls on a million orbits, so that calls repeated on arrays
// of one size, as in a loop over a catalog's parts, write to memory already
// mapped. Beyond it the oldest go back to the system.
constexpr std::size_t KEPT_MAPPING_BYTES = std::size_t{1} << 28;

// What precedes the array in its memory: how to give the memory back and
// how many bytes the array has.
struct BlockHeader {
    void* mapping;             // the mapping's start; nullptr: from calloc
    std::size_t mapped_bytes;  // its length
    std::size_t bytes;         // the array's bytes
};

// The bytes before the array that hold its header: as many as keep the
// array as aligned as the block it lies in (a mapping's huge page, or
// calloc's block).
constexpr std::size_t HEADER_BYTES = 64;
static_assert(sizeof(BlockHeader) <= HEADER_BYTES);

std::size_t round_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

BlockHeader* header_of(void* data) {
    return reinterpret_cast<BlockHeader*>(static_cast<char*>(data) - HEADER_BYTES);
}

// Memory for an array of `bytes` bytes that begins on a huge-page boundary
// and spans whole huge pages, with one small page before it for the
// header: a larger mapping, trimmed at both ends.
void* map_huge_aligned(std::size_t bytes) {
    const std::size_t data_bytes = round_up(bytes, HUGE_PAGE_BYTES);
    const std::size_t wide_bytes = PAGE_BYTES + data_bytes + HUGE_PAGE_BYTES;
    void* const wide = mmap(nullptr, wide_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (wide == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(wide);
    const std::uintptr_t data = round_up(start + PAGE_BYTES, HUGE_PAGE_BYTES);
    const std::uintptr_t first = data - PAGE_BYTES;
    const std::uintptr_t end = data + data_bytes;
    if (first > start) munmap(wide, first - start);
    if (start + wide_bytes > end) munmap(reinterpret_cast<void*>(end), start + wide_bytes - end);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(data), data_bytes, MADV_HUGEPAGE);
#endif
    auto* header = reinterpret_cast<BlockHeader*>(data - HEADER_BYTES);
    header->mapping = reinterpret_cast<void*>(first);
    header->mapped_bytes = end - first;
    return reinterpret_cast<void*>(data);
}

// The mappings given back and kept for the next arrays of their size:
// taken and kept under a lock, for arrays are made and freed on any thread.
// The system may take their pages back whenever it needs memory
// (MADV_FREE); until then they are reused as they are, without a fault.
class KeptMappings {
public:
    // A kept mapping of `mapped_bytes`, or nullptr.
    BlockHeader* take(std::size_t mapped_bytes) {
        const std::lock_guard<std::mutex> locked(mutex_);
        for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
            if ((*it)->mapped_bytes != mapped_bytes) continue;
            BlockHeader* const header = *it;
            kept_.erase(std::next(it).base());
            bytes_ -= mapped_bytes;
            return header;
        }
        return nullptr;
    }

    // Keeps the mapping of `header`, giving the oldest back to make room.
    void keep(BlockHeader* header) {
        const std::size_t mapped_bytes = header->mapped_bytes;
        if (mapped_bytes > KEPT_MAPPING_BYTES) {
            munmap(header->mapping, mapped_bytes);
            return;
        }
#ifdef MADV_FREE
        madvise(reinterpret_cast<char*>(header) + HEADER_BYTES, mapped_bytes - PAGE_BYTES, MADV_FREE);
#endif
        std::vector<BlockHeader*> given_back;
        {
            const std::lock_guard<std::mutex> locked(mutex_);
            while (bytes_ + mapped_bytes > KEPT_MAPPING_BYTES) {
                given_back.push_back(kept_.front());
                bytes_ -= kept_.front()->mapped_bytes;
                kept_.erase(kept_.begin());
            }
            kept_.push_back(header);
            bytes_ += mapped_bytes;
        }
        for (BlockHeader* old : given_back) munmap(old->mapping, old->mapped_bytes);
    }

private:
    std::mutex mutex_;
    std::vector<BlockHeader*> kept_;  // oldest first
    std::size_t bytes_ = 0;
};

// Made once and never destroyed: arrays may be freed at any point of the
// interpreter's end.
KeptMappings& kept_mappings() {
    static KeptMappings* const kept = new KeptMappings;
    return *kept;
}

}  // namespace

void* allocate_result_memory(std::size_t bytes, MemoryContents contents) {
    if (bytes > SIZE_MAX - PAGE_BYTES - 2 * HUGE_PAGE_BYTES) return nullptr;
    void* data = nullptr;
    if (bytes >= RESULT_MAPPING_BYTES) {
        if (BlockHeader* const kept = kept_mappings().take(PAGE_BYTES + round_up(bytes, HUGE_PAGE_BYTES))) {
            data = reinterpret_cast<char*>(kept) + HEADER_BYTES;
            if (contents == MemoryContents::zeroed) std::memset(data, 0, bytes);
        } else {
            data = map_huge_aligned(bytes);  // zeroed by the system
        }
    } else if (void* const block = std::calloc(1, HEADER_BYTES + bytes)) {
        data = static_cast<char*>(block) + HEADER_BYTES;
        header_of(data)->mapping = nullptr;
    }
    if (data == nullptr) return nullptr;
    header_of(data)->bytes = bytes;
    return data;
}

void release_result_memory(void* data) {
    if (data == nullptr) return;
    BlockHeader* header = header_of(data);
    if (header->mapping != nullptr) {
        kept_mappings().keep(header);
    } else {
        std::free(header);
    }
}

void* resize_result_memory(void* data, std::size_t bytes) {
    void* const resized = allocate_result_memory(bytes, MemoryContents::any);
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
