// A column of the model's fixed texts (outcome, message, ejection) as a
// numpy array of fixed-width unicode strings: no Python object per orbit.
#pragma once

#include <pybind11/numpy.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "python/text_codes.h"

namespace zelk::python {

namespace py = pybind11;

// text_column: the array of `shape` whose element k is the text of
// codes[k] in `texts` ("" for nullptr), of dtype '<U' as wide as the
// longest of the texts (at least 1: numpy has no zero-width strings).
//
// Notes:
//   Each text is widened to UCS-4 once, then copied per element. The array
//   is made with the interpreter's lock held and filled with it released.
py::array text_column(const TextCodes& texts, const std::uint8_t* codes, std::span<const std::ptrdiff_t> shape);

}  // namespace zelk::python
