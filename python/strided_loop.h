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

// for_each_element_in: calls visit(k, elements) for the elements k = first
// .. last - 1 of a result of `shape` (C order; k counts from 0 over the
// whole result), where elements[n] is the address of operand n's element
// for it.
//
// Given:
//   shape        the result's shape (a 0-d result has one element)
//   operands     N operands, each with shape.size() strides
//   first, last  the elements visited, first <= last <= the result's size
//   visit        callable (std::size_t, const std::array<const char*, N>&)
//
// Notes:
//   Offsets are kept as byte counts from each operand's first element and
//   only turned into addresses for elements that exist, so negative strides
//   and zero-size results are safe. Disjoint ranges may be walked at once
//   on different threads.
template <std::size_t N, typename Visit>
void for_each_element_in(std::span<const std::ptrdiff_t> shape, const std::array<StridedOperand, N>& operands,
                         std::size_t first, std::size_t last, Visit&& visit) {
    const std::size_t ndim = shape.size();
    std::array<const char*, N> elements{};
    if (first >= last) return;
    if (ndim == 0) {
        for (std::size_t n = 0; n < N; ++n) elements[n] = operands[n].data;
        visit(std::size_t{0}, elements);
        return;
    }
    for (const std::ptrdiff_t extent : shape) {
        if (extent == 0) return;
    }

    const std::size_t inner = ndim - 1;
    const std::ptrdiff_t inner_extent = shape[inner];
    std::array<std::ptrdiff_t, N> inner_stride{};
    for (std::size_t n = 0; n < N; ++n) inner_stride[n] = operands[n].strides[inner];

    // Where element `first` lies: its index along every dimension, and the
    // bytes to the first element of its row.
    std::vector<std::ptrdiff_t> index(ndim, 0);
    std::size_t rest = first;
    for (std::size_t d = ndim; d-- > 0;) {
        const auto extent = static_cast<std::size_t>(shape[d]);
        index[d] = static_cast<std::ptrdiff_t>(rest % extent);
        rest /= extent;
    }
    std::array<std::ptrdiff_t, N> row_offset{};
    for (std::size_t d = 0; d < inner; ++d) {
        for (std::size_t n = 0; n < N; ++n) row_offset[n] += index[d] * operands[n].strides[d];
    }
    std::ptrdiff_t j = index[inner];
    std::size_t k = first;
    for (;;) {
        for (; j < inner_extent; ++j) {
            if (k == last) return;
            for (std::size_t n = 0; n < N; ++n) elements[n] = operands[n].data + (row_offset[n] + j * inner_stride[n]);
            visit(k++, elements);
        }
        j = 0;
        // The next row: count up the outer index like an odometer.
        std::size_t d = inner;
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

// The number of elements of a result of `shape`.
inline std::size_t element_count(std::span<const std::ptrdiff_t> shape) {
    std::size_t count = 1;
    for (const std::ptrdiff_t extent : shape) count *= static_cast<std::size_t>(extent);
    return count;
}

// for_each_element: for_each_element_in over every element of the result.
template <std::size_t N, typename Visit>
void for_each_element(std::span<const std::ptrdiff_t> shape, const std::array<StridedOperand, N>& operands,
                      Visit&& visit) {
    for_each_element_in(shape, operands, 0, element_count(shape), visit);
}

}  // namespace zelk::python
