// A column of the model's fixed texts (outcome, message, ejection, ...) as a
// numpy array of Python strings: no Python object per element.
#pragma once

#include <pybind11/numpy.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "python/text_codes.h"

namespace zelk::python {

namespace py = pybind11;

// text_column: the array of `shape`, dtype object, whose element k is the
// text of codes[k] in `texts` ("" for nullptr) as a Python str. `codes`
// holds one code for each use `texts` counted, no more, no fewer.
//
// Notes:
//   Every element of one text refers to the same str, the interpreter's
//   interned copy of it: a column holds a handful of objects however long
//   it is, takes 8 bytes an element, and works where numpy and pandas take
//   strings (r["outcome"] == "ok", pandas' object columns). Each text's
//   references are counted once, for all its elements; the pointers are
//   written with the interpreter's lock released. The array is made with
//   the lock held, inside the caller's ResultArrayScope if it has one.
py::array text_column(const TextCodes& texts, const std::uint8_t* codes, std::span<const std::ptrdiff_t> shape);

}  // namespace zelk::python
