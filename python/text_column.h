// A column of the model's fixed texts (outcome, message, ejection) as a
// numpy array of fixed-width unicode strings: no Python object per orbit.
#pragma once

#include <pybind11/numpy.h>

#include <cstddef>
#include <span>
#include <vector>

namespace zelk::python {

namespace py = pybind11;

// text_column: the array of `shape` whose element k is texts[k] ("" for
// nullptr), of dtype '<U' as wide as its longest text (at least 1).
//
// Notes:
//   The texts are the model's static strings, of a handful of values per
//   column: each is widened to UCS-4 once, then copied per element. The
//   array is made with the interpreter's lock held and filled with it
//   released.
py::array text_column(const std::vector<const char*>& texts, std::span<const std::ptrdiff_t> shape);

}  // namespace zelk::python
