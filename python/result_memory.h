// The memory of large result arrays, made ready before it is written.
#pragma once

#include <cstddef>

namespace zelk::python {

// prepare_result_memory: asks the system to back the untouched memory of an
// array of `bytes` bytes at `data` with huge pages and to map it all at
// once, so that writing the array takes one system call instead of one
// page fault per page.
//
// Notes:
//   numpy gives the huge-page advice itself for the large arrays it
//   allocates uninitialised, but not for those it allocates zeroed, which
//   include its fixed-width string arrays, and it maps nothing ahead. The
//   advice is given from 4 MiB (numpy's own threshold), the mapping ahead
//   from 64 KiB. Where the system does not understand the advice (older
//   Linux, other systems) nothing changes. Needs no interpreter lock.
void prepare_result_memory(void* data, std::size_t bytes);

}  // namespace zelk::python
