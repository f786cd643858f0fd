// The module zelk: one binding per file, each adding its function or value
// to the module.
#pragma once

#include <pybind11/pybind11.h>

namespace zelk::python {

namespace py = pybind11;

void bind_evaluate(py::module_& module);             // zelk.evaluate
void bind_mutual_inclination(py::module_& module);   // zelk.mutual_inclination
void bind_planets(py::module_& module);              // zelk.PLANETS

}  // namespace zelk::python
