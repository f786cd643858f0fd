// The arguments of the module's functions as numpy arrays the model can
// read: numbers as doubles, planets as planet numbers. Anything else is a
// ValueError whose message begins with the argument's name.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <string>

namespace zelk::python {

namespace py = pybind11;

// Raises ValueError "NAME: WHAT".
[[noreturn]] void argument_error(const char* name, const std::string& what);

// number_argument: `value` (a number, a sequence or an array of numbers,
// any numeric dtype, any strides) as a numpy array of native doubles.
// Refused: text, booleans, complex numbers, None and other objects.
py::array number_argument(const char* name, py::handle value);

// planet_argument: `value` (a planet number 1 to 8, as an integer or a float
// equal to one, a planet's name in any case, or an array of them, numbers
// and names mixed in an object array) as a contiguous array of int32 planet
// numbers of the same shape. The text forms are planet_from_text's.
py::array planet_argument(const char* name, py::handle value);

}  // namespace zelk::python
