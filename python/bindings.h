// The module zelk: one binding per file, each adding its function or value
// to the module.
#pragma once

#include <pybind11/pybind11.h>

namespace zelk::python {

namespace py = pybind11;

void bind_evaluate(py::module_& module);             // zelk.evaluate
void bind_mutual_inclination(py::module_& module);   // zelk.mutual_inclination
void bind_planets(py::module_& module);              // zelk.PLANETS
void bind_argument_of_perihelion(py::module_& module);  // zelk.argument_of_perihelion
void bind_encounter_case(py::module_& module);       // zelk.encounter_case
void bind_encounter_velocity(py::module_& module);   // zelk.encounter_velocity
void bind_post_encounter(py::module_& module);       // zelk.post_encounter
void bind_read_catalog(py::module_& module);         // zelk.read_catalog, zelk.CatalogWarning
void bind_valsecchi_circle(py::module_& module);     // zelk.valsecchi_circle
void bind_approach_bplane(py::module_& module);      // zelk.approach_bplane
void bind_moid(py::module_& module);                 // zelk.moid

}  // namespace zelk::python
