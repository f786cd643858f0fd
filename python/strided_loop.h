// Walking the elements of arrays that broadcast together, each seen through
// its own byte strides, in the C order of the result. No Python here: the
// loops run with the interpreter's lock released.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <vector>

namespace zelk::python {

// One input as the loop sees it: its first element and, for every
// dimension of the result, the bytes from one element to the next (0 along
// a dimension it is broadcast over).
struct StridedOperand {
    const char* data = nullptr;
    std::vector<std::ptrdiff_t> strides;
};

// The value of type T at `address`, which need not be aligned for T.
template <typename T>
T element(const char* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

// for_each_element: calls visit(k, elements) for every element of a result
// of `shape` (C order; k counts from 0), where elements[n] is the address of
// operand n's element for it.
//
// Given:
//   shape     the result's shape (a 0-d result has one element)
//   operands  N operands, each with shape.size() strides
//   visit     callable (std::size_t, const std::array<const char*, N>&)
//
// Notes:
//   Offsets are kept as byte counts from each operand's first element and
//   only turned into addresses for elements that exist, so negative strides
//   and zero-size results are safe.
template <std::size_t N, typename Visit>
void for_each_element(std::span<const std::ptrdiff_t> shape, const std::array<StridedOperand, N>& operands,
                      Visit&& visit) {
    const std::size_t ndim = shape.size();
    std::array<const char*, N> elements{};
    if (ndim == 0) {
        for (std::size_t n = 0; n < N; ++n) elements[n] = operands[n].data;
        visit(std::size_t{0}, elements);
        return;
    }
    for (const std::ptrdiff_t extent : shape) {
        if (extent == 0) return;
    }

    const std::size_t last = ndim - 1;
    const std::ptrdiff_t inner_extent = shape[last];
    std::array<std::ptrdiff_t, N> inner_stride{};
    for (std::size_t n = 0; n < N; ++n) inner_stride[n] = operands[n].strides[last];

    std::vector<std::ptrdiff_t> index(ndim, 0);  // of the outer dimensions 0..last-1
    std::array<std::ptrdiff_t, N> row_offset{};  // bytes to the first element of the current row
    std::size_t k = 0;
    for (;;) {
        for (std::ptrdiff_t j = 0; j < inner_extent; ++j) {
            for (std::size_t n = 0; n < N; ++n) elements[n] = operands[n].data + (row_offset[n] + j * inner_stride[n]);
            visit(k++, elements);
        }
        // The next row: count up the outer index like an odometer.
        std::size_t d = last;
        for (;;) {
            if (d == 0) return;
            --d;
            if (++index[d] < shape[d]) {
                for (std::size_t n = 0; n < N; ++n) row_offset[n] += operands[n].strides[d];
                break;
            }
            for (std::size_t n = 0; n < N; ++n) row_offset[n] -= operands[n].strides[d] * (shape[d] - 1);
            index[d] = 0;
        }
    }
}

}  // namespace zelk::python
