// numpy's broadcasting rule over the named arguments of a call, with the
// strides each argument is read through, and the size checks of a result
// before it is made.
#pragma once

#include <pybind11/numpy.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "python/strided_loop.h"

namespace zelk::python {

namespace py = pybind11;

struct NamedArray {
    const char* name;
    py::array array;
};

struct BroadcastLayout {
    std::vector<std::ptrdiff_t> shape;       // the result's shape
    std::size_t size = 1;                    // its number of elements
    std::vector<StridedOperand> operands;    // each argument, in the order given
};

// broadcast: the shape the arguments broadcast to (numpy's rule: shapes
// aligned on their last dimension, each extent 1 or the common one), at
// least `minimum_ndim` dimensions, and how to read each argument for it.
// Raises ValueError naming the first argument whose shape does not fit the
// ones before it, and MemoryError for a result of more elements than an
// address can count.
BroadcastLayout broadcast(std::span<const NamedArray> arguments, std::size_t minimum_ndim);

// check_result_memory: raises MemoryError, before anything is made, when a
// result of `size` elements of `bytes_per_element` bytes each would not fit
// in this machine's memory, rather than let the system end the interpreter
// while the result is being written.
void check_result_memory(const char* function, std::size_t size, std::size_t bytes_per_element);

// The first N operands of `layout`, as for_each_element takes them.
template <std::size_t N>
std::array<StridedOperand, N> first_operands(const BroadcastLayout& layout) {
    std::array<StridedOperand, N> operands;
    for (std::size_t n = 0; n < N; ++n) operands[n] = layout.operands[n];
    return operands;
}

// The shape as numpy writes it: "(3,)", "(2, 4)", "()".
std::string shape_text(std::span<const std::ptrdiff_t> shape);

}  // namespace zelk::python
