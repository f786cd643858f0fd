// zelk._core's maps: one map of zelk-map's kinds as numpy arrays, bit for
// bit its data files' values, for zelk.map_raster.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL zelk_ARRAY_API
#define NO_IMPORT_ARRAY
#include <numpy/arrayobject.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/exit_status.h"
#include "map/evaluation/approach_states.h"
#include "map/evaluation/map_arrays.h"
#include "map/evaluation/map_warnings.h"
#include "map/evaluation/orbit_curves.h"
#include "map/program/map_constants.h"
#include "model/constants.h"
#include "model/opik/element_check.h"
#include "model/planets.h"
#include "report/bplane_report.h"
#include "report/names.h"

namespace zelk::module {

PyObject* python_text(std::string_view text);

namespace {

// The map's arrays as Python objects.
PyObject* double_array(const std::vector<double>& values) {
    const auto count = static_cast<npy_intp>(values.size());
    PyObject* array = PyArray_SimpleNew(1, &count, NPY_DOUBLE);
    if (array != nullptr) std::copy(values.begin(), values.end(), static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(array))));
    return array;
}

PyObject* polyline_pair(const zelk::map::Polyline& line) {
    return Py_BuildValue("(NN)", double_array(line.x), double_array(line.y));
}

PyObject* polyline_list(const std::vector<zelk::map::Polyline>& lines) {
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(lines.size()));
    for (std::size_t k = 0; k < lines.size(); ++k) PyList_SET_ITEM(list, static_cast<Py_ssize_t>(k), polyline_pair(lines[k]));
    return list;
}

PyObject* arrays_dict(const zelk::map::MapArrays& arrays, const std::string& warning) {
    npy_intp grid[2]{static_cast<npy_intp>(arrays.y_centres.size()), static_cast<npy_intp>(arrays.x_centres.size())};
    PyObject* values = PyArray_SimpleNew(2, grid, NPY_DOUBLE);
    std::copy(arrays.values.begin(), arrays.values.end(), static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(values))));
    PyObject* outcomes = PyArray_SimpleNew(2, grid, NPY_UINT8);
    std::copy(arrays.outcomes.begin(), arrays.outcomes.end(), static_cast<std::uint8_t*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(outcomes))));
    PyObject* keys = PyList_New(static_cast<Py_ssize_t>(arrays.outcome_keys.size()));
    for (std::size_t k = 0; k < arrays.outcome_keys.size(); ++k) PyList_SET_ITEM(keys, static_cast<Py_ssize_t>(k), python_text(arrays.outcome_keys[k]));
    PyObject* circles = PyList_New(static_cast<Py_ssize_t>(arrays.circles.size()));
    for (std::size_t k = 0; k < arrays.circles.size(); ++k) {
        const zelk::map::ResonanceCircle& circle = arrays.circles[k];
        PyList_SET_ITEM(circles, static_cast<Py_ssize_t>(k),
                        Py_BuildValue("(iiOddNN)", circle.k, circle.h,
                                      circle.outcome == zelk::CircleOutcome::line ? Py_True : Py_False,
                                      circle.centre_zeta_rp, circle.radius_rp, double_array(arrays.circle_lines[k].x),
                                      double_array(arrays.circle_lines[k].y)));
    }
    return Py_BuildValue("{sNsNsNsNsNsNsNsNsNsNsNsNsNsNsdsNsNsN}", "x_centres", double_array(arrays.x_centres),
                         "y_centres", double_array(arrays.y_centres), "x_edges", double_array(arrays.x_edges),
                         "y_edges", double_array(arrays.y_edges), "values", values, "outcome_codes", outcomes,
                         "outcome_keys", keys, "names",
                         Py_BuildValue("(NNN)", python_text(arrays.x_name), python_text(arrays.y_name),
                                       python_text(arrays.value_name)),
                         "perihelion", polyline_pair(arrays.perihelion), "aphelion", polyline_pair(arrays.aphelion),
                         "planet_a", polyline_pair(arrays.planet_a), "tisserand_3", polyline_list(arrays.tisserand_3),
                         "collision_disc", polyline_pair(arrays.collision_disc), "circles", circles,
                         "collision_radius_rp", arrays.collision_radius_rp, "warning", python_text(warning),
                         "approach_name", PyUnicode_FromString(""), "notes", PyList_New(0));
}

// Why an orbit has no b-plane, as zelk-map's refusal of --bplane says.
const char* no_bplane_reason(zelk::BPlaneCheck check) {
    switch (check) {
        case zelk::BPlaneCheck::no_encounter_velocity:
            return "its Tisserand parameter is 3 or more, so that it has no encounter velocity";
        case zelk::BPlaneCheck::never_crosses: return "it never reaches the planet's distance";
        case zelk::BPlaneCheck::in_plane: return "it lies in the planet's plane and has no node";
        case zelk::BPlaneCheck::along_planet_velocity:
            return "its encounter velocity lies along the planet's velocity, so that the b-plane has no axes";
        default: return "its b-plane is not defined";
    }
}

// A map refused while it is made (map_arrays says why).
struct RefusedMap {};

// map_arrays(kind, planet, quantity, x_lo, x_hi, y_lo, y_hi, x_cells,
// y_cells, linear_a, fixed, a, e, i, case, approach_path, approach_shown,
// approach_row, resonances, threads): one map of zelk-map's kinds ("ae",
// "ai", "bplane", "approach") as a dict of arrays, for zelk.map_raster,
// which has checked every argument but those read here (the quantity's
// name for the kind, the orbit's b-plane, the file of states), and made
// with the interpreter's lock released. A range whose ends are NaN, a
// quantity "" and cells 0 are zelk-map's defaults; `fixed` is the (a, e)
// map's inclination or the (a, i) map's eccentricity.

}  // namespace

PyObject* map_arrays(PyObject* /*module*/, PyObject* args) {
    const char* kind = nullptr;
    int planet = 0;
    const char* quantity = nullptr;
    double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0, fixed = 0, a_au = 0, e = 0, inc_deg = 0;
    int x_cells = 0, y_cells = 0, linear_a = 0, resonances = 0, threads = 1;
    const char* case_name = nullptr;
    const char* approach_path = nullptr;
    const char* approach_shown = nullptr;
    const char* approach_row = nullptr;
    if (!PyArg_ParseTuple(args, "sisddddiipddddsyssii", &kind, &planet, &quantity, &x_lo, &x_hi, &y_lo, &y_hi,
                          &x_cells, &y_cells, &linear_a, &fixed, &a_au, &e, &inc_deg, &case_name, &approach_path,
                          &approach_shown, &approach_row, &resonances, &threads)) {
        return nullptr;
    }
    namespace map = zelk::map;
    const std::string kind_name = kind;
    const bool orbits = kind_name == "ae" || kind_name == "ai";
    const std::string quantity_name = quantity;
    std::optional<map::OrbitQuantity> orbit_quantity = map::DEFAULT_QUANTITY;
    std::optional<map::BPlaneQuantity> bplane_quantity = map::DEFAULT_BPLANE_QUANTITY;
    if (!quantity_name.empty()) {
        if (orbits) {
            orbit_quantity = map::orbit_quantity_named(quantity_name);
        } else {
            bplane_quantity = map::bplane_quantity_named(quantity_name);
        }
        if (!(orbits ? orbit_quantity.has_value() : bplane_quantity.has_value())) {
            const std::string names = orbits ? map::orbit_quantity_names() + " (the others need bplane= or approach=)"
                                             : map::bplane_quantity_names() + " with " + (kind_name == "bplane" ? "bplane=" : "approach=");
            PyErr_Format(PyExc_ValueError, "quantity: expected one of %s, got '%s'", names.c_str(), quantity);
            return nullptr;
        }
    }
    const auto range_or = [](double lo, double hi, std::pair<double, double> fallback) {
        return std::isnan(lo) ? fallback : std::pair{lo, hi};
    };
    const double planet_a = zelk::planet_row(planet).a_au;
    std::optional<map::MapArrays> arrays;
    std::string warning;
    std::vector<std::string> notes;
    std::string approach_name;
    // A refusal met while the lock is released, raised once it is taken back.
    std::string refused;
    bool refused_orbit = false;
    struct Unlocked {
        PyThreadState* state = PyEval_SaveThread();
        ~Unlocked() { PyEval_RestoreThread(state); }
    };
    try {
        const Unlocked unlocked;
        if (kind_name == "ae") {
            map::AeLayout layout;
            layout.planet = planet;
            layout.inc_deg = fixed;
            layout.quantity = *orbit_quantity;
            const auto e_range = range_or(y_lo, y_hi, {zelk::E_CIRCLE, zelk::E_PARABOLA});
            const map::SemimajorAxisRange fallback = map::default_a_range(planet_a, e_range.second);
            const auto a_range = range_or(x_lo, x_hi, {fallback.lo_au, fallback.hi_au});
            layout.a_axis = {a_range.first, a_range.second, x_cells ? x_cells : map::DEFAULT_CELLS_A, linear_a == 0};
            layout.e_axis = {e_range.first, e_range.second, y_cells ? y_cells : map::DEFAULT_CELLS_E, false};
            arrays = map::ae_map_arrays(layout, threads);
            if (std::all_of(arrays->outcomes.begin(), arrays->outcomes.end(), [](auto o) { return o != map::VALUED_OUTCOME; })) {
                warning = map::empty_ae_map_warning(layout, map::evaluate_ae_map(layout, threads), threads);
            }
        } else if (kind_name == "ai") {
            map::AiLayout layout;
            layout.planet = planet;
            layout.e = fixed;
            layout.quantity = *orbit_quantity;
            const map::SemimajorAxisRange crossing = map::default_a_range(planet_a, fixed);
            const auto a_range = range_or(x_lo, x_hi, {crossing.lo_au, crossing.hi_au});
            const auto i_range = range_or(y_lo, y_hi, {map::DEFAULT_I_RANGE_LO_DEG, map::DEFAULT_I_RANGE_HI_DEG});
            layout.a_axis = {a_range.first, a_range.second, x_cells ? x_cells : map::DEFAULT_CELLS_A, linear_a == 0};
            layout.i_axis = {i_range.first, i_range.second, y_cells ? y_cells : map::DEFAULT_CELLS_E, false};
            arrays = map::ai_map_arrays(layout, threads);
            if (std::all_of(arrays->outcomes.begin(), arrays->outcomes.end(), [](auto o) { return o != map::VALUED_OUTCOME; })) {
                warning = map::empty_ai_map_warning(layout, map::evaluate_ai_map(layout, threads), threads);
            }
        } else {
            double collision_radius = 0;
            map::BPlaneLayout orbit_layout;
            map::ApproachLayout approach_layout;
            if (kind_name == "bplane") {
                orbit_layout.planet = planet;
                orbit_layout.a_au = a_au;
                orbit_layout.e = e;
                orbit_layout.inc_deg = inc_deg;
                orbit_layout.encounter_case = *zelk::report::encounter_case_named(case_name);
                orbit_layout.quantity = *bplane_quantity;
                const zelk::report::OrbitEncounter met = map::met_orbit(orbit_layout);
                if (met.velocity.check != zelk::BPlaneCheck::defined) {
                    refused = no_bplane_reason(met.velocity.check);
                    refused_orbit = true;
                    throw RefusedMap{};
                }
                collision_radius = map::collision_radius_rp(met);
            } else {
                approach_layout.planet = planet;
                approach_layout.quantity = *bplane_quantity;
                const map::ApproachReading reading = map::read_approaches(
                    approach_path, planet, [&notes](const std::string& line) { notes.push_back(line); });
                const std::string row = approach_row;
                const map::ReadApproach* chosen = nullptr;
                std::string refusal;
                if (reading.status == zelk::EXIT_TROUBLE || reading.approaches.empty()) {
                    refusal = !notes.empty() ? "" : std::string(approach_shown) + ": no approach to draw";
                } else if (row.empty()) {
                    if (reading.approaches.size() > 1) {
                        refusal = "approach_row: expected the name of one of the " + std::to_string(reading.approaches.size()) +
                                  " approaches of " + approach_shown + " (the first is '" + reading.approaches.front().name +
                                  "'), got none";
                    } else {
                        chosen = &reading.approaches.front();
                    }
                } else {
                    for (const map::ReadApproach& approach : reading.approaches) {
                        if (approach.name == row && chosen == nullptr) chosen = &approach;
                    }
                    if (chosen == nullptr) {
                        refusal = "approach_row: expected the name of an approach of " + std::string(approach_shown) +
                                  ", got '" + row + "'";
                    }
                }
                if (chosen == nullptr) {
                    // The reader's own lines say why when it kept nothing.
                    for (const std::string& note : notes) refusal += (refusal.empty() ? "" : "\n") + note;
                    refused = refusal;
                    throw RefusedMap{};
                }
                approach_layout.name = chosen->name;
                approach_layout.approach = chosen->approach;
                approach_name = chosen->name;
                collision_radius = map::approach_collision_radius_rp(planet, approach_layout.approach);
            }
            // Without a range: DEFAULT_BPLANE_HALF_WIDTH collision radii each way.
            const double half_width = map::DEFAULT_BPLANE_HALF_WIDTH * collision_radius;
            const auto xi_range = range_or(x_lo, x_hi, {-half_width, half_width});
            const auto zeta_range = range_or(y_lo, y_hi, {-half_width, half_width});
            const map::Axis xi_axis{xi_range.first, xi_range.second, x_cells ? x_cells : map::DEFAULT_BPLANE_CELLS, false};
            const map::Axis zeta_axis{zeta_range.first, zeta_range.second, y_cells ? y_cells : map::DEFAULT_BPLANE_CELLS, false};
            if (kind_name == "bplane") {
                orbit_layout.xi_axis = xi_axis;
                orbit_layout.zeta_axis = zeta_axis;
                arrays = map::bplane_map_arrays(orbit_layout, resonances, threads);
            } else {
                approach_layout.xi_axis = xi_axis;
                approach_layout.zeta_axis = zeta_axis;
                arrays = map::approach_map_arrays(approach_layout, resonances, threads);
            }
            if (std::all_of(arrays->outcomes.begin(), arrays->outcomes.end(), [](auto o) { return o != map::VALUED_OUTCOME; })) {
                warning = map::empty_bplane_map_warning();
            }
        }
    } catch (const RefusedMap&) {
        if (refused_orbit) {
            PyObject* orbit = Py_BuildValue("(ddd)", a_au, e, inc_deg);
            PyErr_Format(PyExc_ValueError, "bplane: expected an orbit that meets the planet, got %R: %s", orbit,
                         refused.c_str());
            Py_XDECREF(orbit);
        } else {
            PyErr_SetString(PyExc_ValueError, refused.c_str());
        }
        return nullptr;
    } catch (const std::bad_alloc&) {
        return PyErr_NoMemory();
    } catch (const std::exception& error) {
        PyErr_SetString(PyExc_RuntimeError, error.what());
        return nullptr;
    }
    PyObject* result = arrays_dict(*arrays, warning);
    PyObject* note_list = PyList_New(0);
    for (const std::string& note : notes) {
        PyObject* text = python_text(note);
        PyList_Append(note_list, text);
        Py_DECREF(text);
    }
    PyDict_SetItemString(result, "notes", note_list);
    Py_DECREF(note_list);
    PyObject* name = python_text(approach_name);
    PyDict_SetItemString(result, "approach_name", name);
    Py_DECREF(name);
    return result;
}

}  // namespace zelk::module
