#include "python/broadcast.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

namespace zelk::python {

namespace {

constexpr double BYTES_PER_GIB = 1024.0 * 1024.0 * 1024.0;

std::vector<std::ptrdiff_t> shape_of(const py::array& array) {
    return {array.shape(), array.shape() + array.ndim()};
}

// The extent of dimension `d` of the result (of `ndim` dimensions) that
// `shape` has, aligned on the last dimension; 1 where it has none.
std::ptrdiff_t aligned_extent(const std::vector<std::ptrdiff_t>& shape, std::size_t ndim, std::size_t d) {
    const std::size_t missing = ndim - shape.size();
    return d < missing ? 1 : shape[d - missing];
}

[[noreturn]] void memory_error(const std::string& message) {
    PyErr_SetString(PyExc_MemoryError, message.c_str());
    throw py::error_already_set();
}

double physical_memory_bytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || page_size <= 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(pages) * static_cast<double>(page_size);
}

}  // namespace

std::string shape_text(std::span<const std::ptrdiff_t> shape) {
    std::string text = "(";
    for (std::size_t d = 0; d < shape.size(); ++d) text += (d ? ", " : "") + std::to_string(shape[d]);
    return text + (shape.size() == 1 ? ",)" : ")");
}

BroadcastLayout broadcast(std::span<const NamedArray> arguments, std::size_t minimum_ndim) {
    std::size_t ndim = minimum_ndim;
    for (const NamedArray& argument : arguments) ndim = std::max(ndim, static_cast<std::size_t>(argument.array.ndim()));

    BroadcastLayout layout;
    layout.shape.assign(ndim, 1);
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        const std::vector<std::ptrdiff_t> shape = shape_of(arguments[n].array);
        for (std::size_t d = 0; d < ndim; ++d) {
            const std::ptrdiff_t extent = aligned_extent(shape, ndim, d);
            if (extent == 1 || extent == layout.shape[d]) continue;
            if (layout.shape[d] == 1) {
                layout.shape[d] = extent;
                continue;
            }
            // The first argument before this one that set the other extent.
            for (std::size_t m = 0; m < n; ++m) {
                const std::vector<std::ptrdiff_t> other = shape_of(arguments[m].array);
                if (aligned_extent(other, ndim, d) == layout.shape[d]) {
                    throw py::value_error(std::string(arguments[n].name) + ": shape " + shape_text(shape) +
                                          " does not broadcast with shape " + shape_text(other) + " of " +
                                          arguments[m].name);
                }
            }
        }
    }

    for (const std::ptrdiff_t extent : layout.shape) {
        if (__builtin_mul_overflow(layout.size, static_cast<std::size_t>(extent), &layout.size) ||
            layout.size > static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
            memory_error("the arguments broadcast to shape " + shape_text(layout.shape) +
                         ", more elements than an array can hold");
        }
    }

    for (const NamedArray& argument : arguments) {
        const std::vector<std::ptrdiff_t> shape = shape_of(argument.array);
        StridedOperand operand;
        operand.data = static_cast<const char*>(argument.array.data());
        operand.strides.assign(ndim, 0);
        const std::size_t missing = ndim - shape.size();
        for (std::size_t d = missing; d < ndim; ++d) {
            if (shape[d - missing] != 1) {
                operand.strides[d] = argument.array.strides(static_cast<py::ssize_t>(d - missing));
            }
        }
        layout.operands.push_back(std::move(operand));
    }
    return layout;
}

void check_result_memory(const char* function, std::size_t size, std::size_t bytes_per_element) {
    const double needed = static_cast<double>(size) * static_cast<double>(bytes_per_element);
    const double available = physical_memory_bytes();
    if (needed <= available) return;
    char gib[64];
    std::snprintf(gib, sizeof gib, "%.1f GiB, more than the %.1f GiB", needed / BYTES_PER_GIB,
                  available / BYTES_PER_GIB);
    memory_error(std::string(function) + ": a result of " + std::to_string(size) + " elements needs about " + gib +
                 " of this machine's memory; evaluate it in parts");
}

}  // namespace zelk::python
