// The memory of large result arrays: mapped on whole huge pages, and made
// ready before it is written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace zelk::python {

// A number column's element where the value is not defined.
inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

// What new memory holds.
enum class MemoryContents {
    any,     // anything: every byte is written before it is read
    zeroed,  // zeros
};

// allocate_result_memory: `bytes` bytes of memory for an array, aligned for
// any element type (as malloc's blocks are, and on a huge page from
// RESULT_MAPPING_BYTES on); nullptr when the system has none.
//
// Notes:
//   From RESULT_MAPPING_BYTES on, the memory is a mapping of its own whose
//   array begins on a huge-page boundary and spans whole huge pages (2 MiB),
//   with the advice to back it with huge pages: writing it then takes one
//   page fault (or none, after prepare_result_memory) per 2 MiB rather than
//   one per 4 KiB, and in a virtual machine a fault costs some 10
//   microseconds. An array that only partly covers a huge page, as the C
//   library's own large blocks do, keeps 4 KiB pages there: a quarter of an
//   8 MB array. One small page before the array holds what the memory's
//   release needs; at most one huge page less a byte is mapped beyond it.
//   A mapping given back is kept for the next array of its size (up to a
//   bound, and the system may take its pages back when it needs memory),
//   which then writes to memory already mapped: no zeroing by the system,
//   no fault; in a virtual machine, no wait on the host. Smaller arrays
//   come from the C library (calloc). Needs no interpreter lock.
void* allocate_result_memory(std::size_t bytes, MemoryContents contents);

// release_result_memory: gives back memory from allocate_result_memory or
// resize_result_memory (nullptr: nothing).
void release_result_memory(void* data);

// resize_result_memory: memory of `bytes` bytes that begins with the first
// bytes of `data` (as many as both hold; the rest as MemoryContents::any),
// `data` given back; nullptr, with `data` kept, when the system has none.
// `data` may be nullptr.
void* resize_result_memory(void* data, std::size_t bytes);

// Memory from allocate_result_memory for `count` values of T (not
// initialised), given back when it goes out of scope: scratch space of a
// size with the result's.
struct ResultMemoryRelease {
    void operator()(void* data) const { release_result_memory(data); }
};
template <typename T>
using ResultBuffer = std::unique_ptr<T[], ResultMemoryRelease>;

// Raises std::bad_alloc (MemoryError in Python) when there is no memory.
template <typename T>
ResultBuffer<T> result_buffer(std::size_t count) {
    void* const data =
        count > SIZE_MAX / sizeof(T) ? nullptr : allocate_result_memory(count * sizeof(T), MemoryContents::any);
    if (data == nullptr) throw std::bad_alloc();
    return ResultBuffer<T>(static_cast<T*>(data));
}

// Arrays from this size on (bytes) get a mapping of their own.
inline constexpr std::size_t RESULT_MAPPING_BYTES = std::size_t{1} << 20;

// prepare_result_memory: maps all of the untouched memory of an array of
// `bytes` bytes at `data` at once, so that writing the array takes one
// system call instead of one page fault per page.
//
// Notes:
//   The mapping ahead is done from 64 KiB. Where the system does not
//   understand it (older Linux, other systems) nothing changes. Needs no
//   interpreter lock.
void prepare_result_memory(void* data, std::size_t bytes);

}  // namespace zelk::python
