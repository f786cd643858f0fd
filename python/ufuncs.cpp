// zelk._core: the model's kernels as numpy ufuncs. Each kernel is one
// description below (its inputs with their units, its output columns with
// theirs, and how one element's row is made); make_ufunc turns every
// description into a ufunc, and numpy does the rest: broadcasting, casting,
// out=, where=, and __array_ufunc__ for Dask and xarray. The inner loop
// needs no interpreter: numpy runs it with the lock released.
//
// Inputs are float64 (planet numbers and codes too: whole numbers are exact
// doubles). Output columns are float64 (none is NaN), int32 (planet), bool
// (none is false) and int64 text codes: a text's number in the registry of
// the texts the kernels have written (the model's texts are static, so the
// registry keeps their places), 0 for none; texts() turns codes into str,
// one shared str per distinct text, so a text column has no limit on how
// many texts it holds, and a number that is no code (an element where=
// left unwritten) is an error, never a read of memory.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
// numpy's API table, filled by import_array() here and shared with the
// module's other files (catalog_rows.cpp, map_arrays.cpp).
#define PY_ARRAY_UNIQUE_SYMBOL zelk_ARRAY_API
#include <numpy/arrayobject.h>
#include <numpy/ufuncobject.h>


#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "common/planet_text.h"
#include "common/worker_threads.h"
#include "model/approach/approach_bplane.h"
#include "model/collision/intrinsic_collision.h"
#include "model/constants.h"
#include "model/orbits/moid.h"
#include "model/opik/element_check.h"
#include "model/planets.h"
#include "model/orbits/reference_planes.h"
#include "report/approach_columns.h"
#include "report/approach_report.h"
#include "report/bplane_report.h"
#include "report/caveats.h"
#include "report/names.h"
#include "report/report_columns.h"

// The module's parts in the other files: the reading of a catalog
// (catalog_rows.cpp) and zelk-map's maps as arrays (map_arrays.cpp).
namespace zelk::module {
PyObject* read_catalog_rows(PyObject* module, PyObject* args);
PyObject* catalog_chunks(PyObject* module, PyObject* args);
PyObject* catalog_chunk(PyObject* module, PyObject* args);
PyObject* map_arrays(PyObject* module, PyObject* args);

// A str of `text`, which may hold bytes that are not UTF-8 (a catalog's
// field quoted back).
PyObject* python_text(std::string_view text) {
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
}
}  // namespace zelk::module

using zelk::module::python_text;

namespace {

using zelk::report::Cell;
using zelk::report::CellType;

// An input of a kernel: its name, what it measures (the Python layer
// converts quantities and reads names by it), and for a vector the number
// of its elements along the last axis (0: one number).
struct Input {
    const char* name;
    const char* measure;  // "au", "deg", "" (a plain number), "planet", "case", "whole", "state", "rp"
    int size;
};

struct ColumnInfo {
    std::string_view name;
    std::string_view unit;
    CellType type;
};

// A kernel: inputs to cells. The cells of one element are made by
// cells(inputs, out), inputs the element's doubles in order (a vector's
// elements in turn), out one cell per column.
class Cells;

struct Kernel {
    std::string name;
    std::vector<Input> inputs;
    std::vector<ColumnInfo> columns;
    void (*cells)(const Kernel& kernel, const double* inputs, Cells& out);
    const void* rows = nullptr;  // the kernel's own column list, for cells()
    // Filled by make_ufunc: the ufunc's operands, as numpy keeps pointers to them.
    std::vector<char> types{};
    PyUFuncGenericFunction functions[1]{};
    void* data[1]{};
    std::string signature{};
    // Where column c is written: output operand and position along its
    // last axis (grouped outputs, when the columns are more than numpy's
    // operands allow), or position 0 of an operand of its own.
    std::vector<int> operand{};
    std::vector<int> position{};
    std::vector<int> group_sizes{};  // per output operand: columns along its last axis, 0 for one
};

// The texts the kernels have written, numbered from 1 in the order they
// were first met; kept for the life of the process.
class TextRegistry {
public:
    std::int64_t code(std::string_view text) {
        const std::lock_guard<std::mutex> lock(guard_);
        const auto [place, added] = codes_.try_emplace(Key{text.data(), text.size()}, texts_.size() + 1);
        if (added) texts_.push_back(text);
        return static_cast<std::int64_t>(place->second);
    }

    // The text of `code`; nothing for a number that is no code.
    std::optional<std::string_view> text(std::int64_t code) {
        if (code == 0) return std::string_view();
        const std::lock_guard<std::mutex> lock(guard_);
        if (code < 0 || static_cast<std::uint64_t>(code) > texts_.size()) return std::nullopt;
        return texts_[static_cast<std::size_t>(code) - 1];
    }

private:
    struct Key {
        const char* data;
        std::size_t size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<const void*>()(key.data) ^ (key.size * 0x9E3779B97F4A7C15ULL);
        }
    };
    std::mutex guard_;
    std::unordered_map<Key, std::size_t, KeyHash> codes_;
    std::vector<std::string_view> texts_;
};

TextRegistry& text_registry() {
    static TextRegistry registry;
    return registry;
}

// The codes of the texts one run of the inner loop met last, so that the
// registry's lock is taken once per text and run, not once per cell.
class TextCodes {
public:
    std::int64_t code(std::string_view text) {
        if (text.data() == nullptr) return 0;
        const std::size_t slot =
            ((reinterpret_cast<std::uintptr_t>(text.data()) + text.size()) * 0x9E3779B97F4A7C15ULL) >> (64U - BITS);
        if (texts_[slot].data() != text.data() || texts_[slot].size() != text.size()) {
            texts_[slot] = text;
            codes_[slot] = text_registry().code(text);
        }
        return codes_[slot];
    }

private:
    static constexpr unsigned BITS = 10;
    static constexpr std::size_t SLOTS = std::size_t{1} << BITS;
    std::string_view texts_[SLOTS]{};
    std::int64_t codes_[SLOTS]{};
};

// Inlined into the loop over a row's cells: a call for each cell costs the
// module a tenth of its time against the same loop in a program.
[[gnu::always_inline]] inline void put_cell(char* at, CellType type, const Cell& cell, TextCodes& texts) {
    switch (type) {
        case CellType::number: {
            const auto* value = std::get_if<double>(&cell);
            *reinterpret_cast<double*>(at) = value != nullptr ? *value : NAN;
            return;
        }
        case CellType::planet: {
            const auto* value = std::get_if<std::int32_t>(&cell);
            *reinterpret_cast<std::int32_t*>(at) = value != nullptr ? *value : 0;
            return;
        }
        case CellType::flag: {
            const auto* value = std::get_if<bool>(&cell);
            *reinterpret_cast<npy_bool*>(at) = value != nullptr && *value ? 1 : 0;
            return;
        }
        case CellType::text: {
            const auto* value = std::get_if<std::string_view>(&cell);
            *reinterpret_cast<std::int64_t*>(at) = value != nullptr ? texts.code(*value) : 0;
            return;
        }
    }
}

constexpr int MAX_INPUTS = 16;

// Where the cells of one element go: out[c] = cell writes column c's cell
// into its operand, as the column's type has it.
class Cells {
public:
    // Column c's cell of element 0 is at base[c]; from one element to the
    // next is step[c].
    Cells(const Kernel& kernel, const std::vector<char*>& base, const std::vector<npy_intp>& step) {
        for (std::size_t c = 0; c < base.size(); ++c) places_.push_back({base[c], step[c], kernel.columns[c].type});
    }

    struct Slot {
        Cells& cells;
        std::size_t column;
        void operator=(const Cell& cell) const { cells.put(column, cell); }
    };
    Slot operator[](std::size_t column) { return {*this, column}; }

    void put(std::size_t c, const Cell& cell) {
        const Place& place = places_[c];
        put_cell(place.base + element_ * place.step, place.type, cell, texts_);
    }
    void element(npy_intp k) { element_ = k; }

private:
    struct Place {
        char* base;
        npy_intp step;
        CellType type;
    };
    std::vector<Place> places_;
    npy_intp element_ = 0;
    TextCodes texts_;
};

// The cells of elements 0 .. count - 1.
void fill_cells(const Kernel& kernel, char** args, const npy_intp* steps, const std::vector<npy_intp>& core_step,
                npy_intp count, Cells& cells, double* inputs) {
    const std::size_t nin = kernel.inputs.size();
    for (npy_intp k = 0; k < count; ++k) {
        std::size_t at = 0;
        for (std::size_t n = 0; n < nin; ++n) {
            const char* element = args[n] + k * steps[n];
            const int size = kernel.inputs[n].size;
            if (size == 0) {
                inputs[at++] = *reinterpret_cast<const double*>(element);
            } else {
                for (int j = 0; j < size; ++j) inputs[at++] = *reinterpret_cast<const double*>(element + j * core_step[n]);
            }
        }
        cells.element(k);
        kernel.cells(kernel, inputs, cells);
    }
}

// The inner loop of every kernel's ufunc.
void kernel_loop(char** args, const npy_intp* dimensions, const npy_intp* steps, void* data) {
    const Kernel& kernel = *static_cast<const Kernel*>(data);
    const npy_intp count = dimensions[0];
    const std::size_t nin = kernel.inputs.size();
    const std::size_t nout = kernel.group_sizes.size();
    // The steps of the core axes follow the outer steps, operand by operand.
    std::vector<npy_intp> core_step(nin + nout, 0);
    std::size_t next = nin + nout;
    for (std::size_t n = 0; n < nin; ++n) {
        if (kernel.inputs[n].size > 0) core_step[n] = steps[next++];
    }
    for (std::size_t n = 0; n < nout; ++n) {
        if (kernel.group_sizes[n] > 0) core_step[nin + n] = steps[next++];
    }
    std::vector<char*> base;
    std::vector<npy_intp> step;
    for (std::size_t c = 0; c < kernel.columns.size(); ++c) {
        const std::size_t op = nin + static_cast<std::size_t>(kernel.operand[c]);
        base.push_back(args[op] + kernel.position[c] * core_step[op]);
        step.push_back(steps[op]);
    }
    Cells cells(kernel, base, step);
    double inputs[MAX_INPUTS];
    try {
        fill_cells(kernel, args, steps, core_step, count, cells, inputs);
    } catch (const std::exception& error) {
        // No memory for a text, say: the call raises, with the lock taken
        // back for it.
        const PyGILState_STATE state = PyGILState_Ensure();
        PyErr_SetString(dynamic_cast<const std::bad_alloc*>(&error) != nullptr ? PyExc_MemoryError : PyExc_RuntimeError,
                        error.what());
        PyGILState_Release(state);
    }
    // The model meets NaN and infinities on purpose (rejected elements,
    // unbound orbits): its floating-point flags are no error numpy should
    // warn of.
    std::feclearexcept(FE_ALL_EXCEPT);
}

// A planet number given as a double: 1..8, or 0 for none.
std::int32_t planet_of(double value) {
    return value >= 1.0 && value <= 8.0 && value == std::floor(value) ? static_cast<std::int32_t>(value) : 0;
}

// ---- evaluate: an orbit against a planet, the columns of report_columns.h

template <bool WITH_NODE, bool WITH_PERI>
void orbit_cells(const Kernel& kernel, const double* in, Cells& out) {
    const auto& columns = *static_cast<const std::vector<const zelk::report::ReportColumn*>*>(kernel.rows);
    zelk::report::OrbitInput orbit;
    orbit.planet = planet_of(in[0]);
    if (orbit.planet == 0) {
        for (std::size_t c = 0; c < columns.size(); ++c) out[c] = Cell{};
        return;
    }
    orbit.elements.a_au = in[1];
    orbit.elements.e = in[2];
    orbit.elements.inc_deg = in[3];
    int next = 4;
    if (WITH_NODE) {
        orbit.elements.node_deg = in[next++];
        orbit.from_ecliptic = true;
    }
    if (WITH_PERI) orbit.elements.peri_deg = in[next];
    const zelk::report::OrbitRow row = zelk::report::evaluate_row(orbit);
    for (std::size_t c = 0; c < columns.size(); ++c) out[c] = columns[c]->value(row);
}

template <bool WITH_NODE, bool WITH_PERI>
Kernel orbit_kernel(const char* name) {
    static const std::vector<const zelk::report::ReportColumn*> columns =
        zelk::report::result_columns(WITH_PERI, WITH_NODE && WITH_PERI);
    Kernel kernel{name, {{"planet", "planet", 0}, {"a", "au", 0}, {"e", "", 0}, {"i", "deg", 0}}, {},
                  orbit_cells<WITH_NODE, WITH_PERI>, &columns};
    if (WITH_NODE) kernel.inputs.push_back({"node", "deg", 0});
    if (WITH_PERI) kernel.inputs.push_back({"peri", "deg", 0});
    for (const auto* column : columns) kernel.columns.push_back({column->name, column->unit, column->type});
    return kernel;
}

// ---- moid: two orbits about the Sun

// Why an orbit is not an ellipse (model/orbits/kepler_ellipse.h), for the
// first orbit and the second: the texts of the message column.
struct OrbitFaults {
    const char* a_not_finite;
    const char* a_not_positive;
    const char* e_not_finite;
    const char* e_out_of_range;
    const char* i_not_finite;
    const char* node_not_finite;
    const char* peri_not_finite;
};
constexpr OrbitFaults ORBIT_FAULTS[2]{
    {"a1 is not a finite number", "a1 must be > 0", "e1 is not a finite number", "e1 must be 0 <= e1 < 1",
     "i1 is not a finite number", "node1 is not a finite number", "peri1 is not a finite number"},
    {"a2 is not a finite number", "a2 must be > 0", "e2 is not a finite number", "e2 must be 0 <= e2 < 1",
     "i2 is not a finite number", "node2 is not a finite number", "peri2 is not a finite number"},
};
// A pair whose MOID the model did not find although both orbits passed the
// checks (not expected).
constexpr const char* MOID_NOT_FOUND = "no MOID found";
// A pair of ellipses so large that the squares of their distances overflow
// a double (a above about 1e154 au): the MOID is no number the model gives.
constexpr const char* MOID_OVERFLOW = "the orbits' distances overflow a double: a1 and a2 must be below about 1e150 au";

const char* orbit_fault(const zelk::KeplerEllipse& orbit, const OrbitFaults& faults) {
    if (!std::isfinite(orbit.a_au)) return faults.a_not_finite;
    if (!(orbit.a_au > 0.0)) return faults.a_not_positive;
    if (!std::isfinite(orbit.e)) return faults.e_not_finite;
    if (!(orbit.e >= 0.0 && orbit.e < 1.0)) return faults.e_out_of_range;
    if (!std::isfinite(orbit.inc_deg)) return faults.i_not_finite;
    if (!std::isfinite(orbit.node_deg)) return faults.node_not_finite;
    if (!std::isfinite(orbit.peri_deg)) return faults.peri_not_finite;
    return nullptr;
}

void moid_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const zelk::KeplerEllipse one{in[0], in[1], in[2], in[3], in[4]};
    const zelk::KeplerEllipse two{in[5], in[6], in[7], in[8], in[9]};
    const char* fault = orbit_fault(one, ORBIT_FAULTS[0]);
    if (fault == nullptr) fault = orbit_fault(two, ORBIT_FAULTS[1]);
    zelk::Moid closest{zelk::MoidOutcome::not_an_ellipse, NAN, NAN, NAN};
    if (fault == nullptr) {
        closest = zelk::moid(one, two);
        if (closest.outcome != zelk::MoidOutcome::found) {
            fault = MOID_NOT_FOUND;
        } else if (!std::isfinite(closest.distance_au)) {
            fault = MOID_OVERFLOW;
        }
    }
    const bool found = fault == nullptr;
    out[0] = found ? Cell{closest.distance_au} : Cell{};
    out[1] = found ? Cell{closest.true_one_deg} : Cell{};
    out[2] = found ? Cell{closest.true_two_deg} : Cell{};
    out[3] = fault != nullptr ? Cell{std::string_view(fault)} : Cell{};
}

Kernel moid_kernel() {
    return Kernel{"moid",
                  {{"a1", "au", 0}, {"e1", "", 0}, {"i1", "deg", 0}, {"node1", "deg", 0}, {"peri1", "deg", 0},
                   {"a2", "au", 0}, {"e2", "", 0}, {"i2", "deg", 0}, {"node2", "deg", 0}, {"peri2", "deg", 0}},
                  {{"moid_au", "au", CellType::number},
                   {"true_anomaly1_deg", "deg", CellType::number},
                   {"true_anomaly2_deg", "deg", CellType::number},
                   {"message", "", CellType::text}},
                  moid_cells};
}

// ---- collision_probability: two precessing orbits (model/collision)

// The first element of a pair that is no orbit, as a message; nothing when
// both are orbits (a > 0, 0 <= e < 1, 0 <= i <= 180 degrees).
const char* collision_orbit_fault(const double* in) {
    static constexpr const char* FAULTS[2][3] = {
        {"a1 must be a finite number > 0", "e1 must be 0 <= e1 < 1", "i1 must be 0 <= i1 <= 180"},
        {"a2 must be a finite number > 0", "e2 must be 0 <= e2 < 1", "i2 must be 0 <= i2 <= 180"}};
    for (int k = 0; k < 2; ++k) {
        const double a = in[3 * k], e = in[3 * k + 1], i = in[3 * k + 2];
        if (!(std::isfinite(a) && a > 0.0)) return FAULTS[k][0];
        if (!(e >= 0.0 && e < 1.0)) return FAULTS[k][1];
        if (!(i >= 0.0 && i <= 180.0)) return FAULTS[k][2];
    }
    return nullptr;
}

void collision_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const char* fault = collision_orbit_fault(in);
    const double radius_km = in[6];
    if (fault == nullptr && !(std::isfinite(radius_km) && radius_km > 0.0)) fault = "radius_km must be > 0";
    zelk::IntrinsicCollision result;
    if (fault == nullptr) {
        result = zelk::intrinsic_collision({in[0], in[1], in[2]}, {in[3], in[4], in[5]},
                                           radius_km / zelk::KM_PER_AU_IAU2012);
    }
    const bool meet = fault == nullptr && result.meeting == zelk::CollisionMeeting::meet;
    out[0] = meet ? Cell{result.p_i_km2yr} : fault == nullptr ? Cell{0.0} : Cell{};
    out[1] = meet ? Cell{result.u_mean_kms} : Cell{};
    out[2] = meet ? Cell{result.u_rms_kms} : Cell{};
    std::string_view meeting;
    if (fault == nullptr) {
        switch (result.meeting) {
            case zelk::CollisionMeeting::meet: meeting = "meet"; break;
            case zelk::CollisionMeeting::cannot_meet: meeting = "cannot_meet"; break;
            case zelk::CollisionMeeting::comoving: meeting = "comoving"; break;
            case zelk::CollisionMeeting::not_orbits: meeting = "not_orbits"; break;
        }
    }
    out[3] = fault == nullptr ? Cell{meeting} : Cell{};
    out[4] = Cell{meet && result.tangent};
    out[5] = Cell{meet && result.coplanar};
    out[6] = fault != nullptr ? Cell{std::string_view(fault)} : Cell{};
}

Kernel collision_kernel() {
    return Kernel{"collision_probability",
                  {{"a1", "au", 0}, {"e1", "", 0}, {"i1", "deg", 0},
                   {"a2", "au", 0}, {"e2", "", 0}, {"i2", "deg", 0}, {"radius_km", "km", 0}},
                  {{"p_i_km2yr", "km^-2 yr^-1", CellType::number},
                   {"v_mean_kms", "km/s", CellType::number},
                   {"v_rms_kms", "km/s", CellType::number},
                   {"meeting", "", CellType::text},
                   {"tangent", "", CellType::flag},
                   {"coplanar", "", CellType::flag},
                   {"message", "", CellType::text}},
                  collision_cells};
}

// impact_speed_histogram(elements, radius_km, edges): the rate-weighted
// distribution of the impact speeds of many pairs, summed. `elements` is a
// C-contiguous float64 array of shape (n, 6) (a1, e1, i1, a2, e2, i2),
// `edges` the increasing bin edges in km/s. Returns (rates, outside):
// km^-2 yr^-1 per bin, summed over the pairs that meet, and the part of
// their P_i outside every bin. Pairs that are no orbits are skipped.
PyObject* impact_speed_histogram(PyObject* /*self*/, PyObject* args) {
    PyObject *elements_object = nullptr, *edges_object = nullptr;
    double radius_km = 0;
    if (!PyArg_ParseTuple(args, "OdO", &elements_object, &radius_km, &edges_object)) return nullptr;
    PyArrayObject* elements = reinterpret_cast<PyArrayObject*>(
        PyArray_FROMANY(elements_object, NPY_DOUBLE, 2, 2, NPY_ARRAY_IN_ARRAY));
    if (elements == nullptr) return nullptr;
    PyArrayObject* edges = reinterpret_cast<PyArrayObject*>(
        PyArray_FROMANY(edges_object, NPY_DOUBLE, 1, 1, NPY_ARRAY_IN_ARRAY));
    if (edges == nullptr) {
        Py_DECREF(elements);
        return nullptr;
    }
    const npy_intp pairs = PyArray_DIM(elements, 0);
    const npy_intp edge_count = PyArray_DIM(edges, 0);
    if (PyArray_DIM(elements, 1) != 6 || edge_count < 2) {
        Py_DECREF(elements);
        Py_DECREF(edges);
        PyErr_SetString(PyExc_ValueError, "impact_speed_histogram: elements of shape (n, 6) and two edges or more");
        return nullptr;
    }
    npy_intp bins_shape[1]{edge_count - 1};
    PyArrayObject* rates = reinterpret_cast<PyArrayObject*>(PyArray_ZEROS(1, bins_shape, NPY_DOUBLE, 0));
    if (rates == nullptr) {
        Py_DECREF(elements);
        Py_DECREF(edges);
        return nullptr;
    }
    const auto* pair = static_cast<const double*>(PyArray_DATA(elements));
    const std::span<const double> edge_values(static_cast<const double*>(PyArray_DATA(edges)),
                                              static_cast<std::size_t>(edge_count));
    const std::span<double> rate_values(static_cast<double*>(PyArray_DATA(rates)),
                                        static_cast<std::size_t>(edge_count - 1));
    double outside = 0;
    Py_BEGIN_ALLOW_THREADS
    for (npy_intp k = 0; k < pairs; ++k, pair += 6) {
        if (collision_orbit_fault(pair) != nullptr) continue;
        outside += zelk::impact_speed_histogram({pair[0], pair[1], pair[2]}, {pair[3], pair[4], pair[5]},
                                                radius_km / zelk::KM_PER_AU_IAU2012, edge_values, rate_values);
    }
    Py_END_ALLOW_THREADS
    Py_DECREF(elements);
    Py_DECREF(edges);
    return Py_BuildValue("(Nd)", reinterpret_cast<PyObject*>(rates), outside);
}

// ---- the b-plane of one encounter, and the planes of the planets

// An encounter case given as a double: its EncounterCase, or nothing for
// "" (-1) and anything else.
std::optional<zelk::EncounterCase> case_of(double code) {
    if (!(code >= 0.0 && code <= 3.0) || code != std::floor(code)) return std::nullopt;
    return static_cast<zelk::EncounterCase>(static_cast<int>(code));
}

Cell number_or_none(bool defined, double value) { return defined ? Cell{value} : Cell{}; }
Cell text(const char* value) { return value != nullptr ? Cell{std::string_view(value)} : Cell{}; }

// The check of a b-plane function without a case for accepted elements:
// without a case there is no encounter velocity.
constexpr const char* NO_CASE_CHECK = "no_case";

void mutual_inclination_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    out[0] = planet == 0 ? Cell{} : Cell{zelk::mutual_inclination_deg(planet, in[1], in[2])};
}

void argument_of_perihelion_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    out[0] = planet == 0 ? Cell{} : Cell{zelk::argument_of_perihelion_deg(planet, in[1], in[2], in[3])};
}

void encounter_case_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    const auto found = planet == 0 ? std::nullopt : zelk::report::encounter_case(planet, in[1], in[2], in[3]);
    out[0] = found ? text(zelk::report::name_of(*found)) : Cell{};
}

void encounter_velocity_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    const auto case_given = case_of(in[4]);
    zelk::report::VelocityReport v;  // elements_refused
    const char* check = nullptr;
    if (planet == 0) {
        for (int c = 0; c < 7; ++c) out[c] = Cell{};
        return;
    }
    if (case_given) {
        v = zelk::report::encounter_velocity(planet, in[1], in[2], in[3], *case_given);
        check = zelk::report::name_of(v.check);
    } else {
        check = zelk::report::accepted_geometry(planet, in[1], in[2], in[3]) ? NO_CASE_CHECK
                                                                             : zelk::report::name_of(v.check);
    }
    const bool defined = v.check == zelk::BPlaneCheck::defined;
    const double values[6]{v.u, v.theta_deg, v.phi_deg, v.ux, v.uy, v.uz};
    for (int c = 0; c < 6; ++c) out[c] = number_or_none(defined, values[c]);
    out[6] = text(check);
}

void post_encounter_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    if (planet == 0) {
        for (int c = 0; c < 11; ++c) out[c] = Cell{};
        return;
    }
    const auto case_given = case_of(in[4]);
    thread_local zelk::report::LastOrbitEncounter orbit;
    zelk::report::PostEncounterReport after;  // undefined, elements_refused
    const char* check = nullptr;
    // Without a case, any case tells whether the elements are accepted.
    const zelk::report::OrbitEncounter& parts =
        orbit.of(planet, in[1], in[2], in[3], case_given.value_or(zelk::EncounterCase::asc_post));
    if (!case_given && parts.encounter) {
        check = NO_CASE_CHECK;
    } else if (parts.encounter) {
        after = zelk::report::post_encounter(*parts.encounter, parts.velocity, in[5], in[6]);
    }
    if (check == nullptr) check = zelk::report::name_of(after.check);
    const bool defined = after.outcome != zelk::PostEncounterOutcome::undefined;
    const double b_rp = std::hypot(in[5], in[6]);
    const double values[5]{after.a_au, after.e, after.inc_deg, after.theta_deg, after.phi_deg};
    for (int c = 0; c < 5; ++c) out[c] = number_or_none(defined, values[c]);
    out[5] = defined ? text(zelk::report::name_of(after.encounter_case)) : Cell{};
    out[6] = number_or_none(defined, after.xi_rp);
    out[7] = number_or_none(defined, after.zeta_rp);
    out[8] = text(zelk::report::name_of(after.outcome));
    out[9] = text(check);
    const double theta_deg = parts.velocity.theta * zelk::DEGREES_PER_HALF_TURN / zelk::PI;
    out[10] = defined ? Cell{zelk::report::bplane_caveats(planet, parts.velocity.u, theta_deg, b_rp)} : Cell{};
}

void valsecchi_circle_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const std::int32_t planet = planet_of(in[0]);
    out[0] = Cell{};
    out[1] = Cell{};
    if (planet == 0 || !(in[4] >= 1.0 && in[4] <= 2147483647.0) || !(in[5] >= 1.0 && in[5] <= 2147483647.0)) return;
    thread_local zelk::report::LastOrbitEncounter orbit;
    // The circle is the same in every case: any one will do.
    const zelk::report::OrbitEncounter& parts = orbit.of(planet, in[1], in[2], in[3], zelk::EncounterCase::asc_post);
    zelk::report::CircleReport circle;  // undefined, elements_refused
    if (parts.encounter) {
        circle = zelk::report::valsecchi_circle(*parts.encounter, parts.velocity, static_cast<std::int32_t>(in[4]),
                                                static_cast<std::int32_t>(in[5]));
    }
    if (circle.outcome == zelk::CircleOutcome::circle) {
        out[0] = Cell{circle.centre_zeta_rp};
        out[1] = Cell{circle.radius_rp};
    } else if (circle.outcome == zelk::CircleOutcome::line) {
        out[0] = Cell{circle.centre_zeta_rp};
        out[1] = Cell{INFINITY};  // a line: a circle of infinite radius
    }
}

// ---- approach_bplane: one encounter from two state vectors, the columns
// of approach_columns.h that every result holds

const std::vector<const zelk::report::ApproachColumn*>& approach_every_columns() {
    static const std::vector<const zelk::report::ApproachColumn*> columns = [] {
        std::vector<const zelk::report::ApproachColumn*> every;
        for (const auto& column : zelk::report::approach_columns()) {
            if (column.scope == zelk::report::ApproachScope::every) every.push_back(&column);
        }
        return every;
    }();
    return columns;
}

void approach_cells(const Kernel& /*kernel*/, const double* in, Cells& out) {
    const auto& columns = approach_every_columns();
    zelk::report::ApproachRow row;
    row.planet = planet_of(in[0]);
    if (row.planet == 0) {
        for (std::size_t c = 0; c < columns.size(); ++c) out[c] = Cell{};
        return;
    }
    row.readable = true;
    const zelk::StateVector body{{in[1], in[2], in[3]}, {in[4], in[5], in[6]}};
    const zelk::StateVector planet{{in[7], in[8], in[9]}, {in[10], in[11], in[12]}};
    row.report = zelk::report::approach_report(row.planet, body, planet);
    for (std::size_t c = 0; c < columns.size(); ++c) out[c] = columns[c]->value(row);
}

Kernel approach_kernel() {
    Kernel kernel{"approach_bplane", {{"planet", "planet", 0}, {"body", "state", 6}, {"planet_state", "state", 6}},
                  {}, approach_cells};
    for (const auto* column : approach_every_columns()) {
        kernel.columns.push_back({column->name, column->unit, column->type});
    }
    return kernel;
}

constexpr CellType NUMBER = CellType::number;
constexpr CellType TEXT = CellType::text;
const Input PLANET{"planet", "planet", 0};
const Input A{"a", "au", 0};
const Input E{"e", "", 0};
const Input I{"i", "deg", 0};
const Input CASE{"case", "case", 0};

// ---- the ufuncs

int type_number(CellType type) {
    switch (type) {
        case CellType::number: return NPY_DOUBLE;
        case CellType::planet: return NPY_INT32;
        case CellType::flag: return NPY_BOOL;
        case CellType::text: return NPY_INT64;
    }
    return NPY_DOUBLE;
}

const char* type_name(CellType type) {
    switch (type) {
        case CellType::number: return "number";
        case CellType::planet: return "planet";
        case CellType::flag: return "flag";
        case CellType::text: return "text";
    }
    return "number";
}

// An operand's core dimensions in a ufunc's signature: "()" for one number,
// "(6)" for six along the last axis.
std::string core_dimensions(int size) {
    std::string text = "(";
    if (size > 0) text += std::to_string(size);
    text += ')';
    return text;
}

// The kernel's ufunc: one output per column where numpy's operands allow,
// otherwise one output per column type, the columns along its last axis.
PyObject* make_ufunc(Kernel& kernel) {
    const int nin = static_cast<int>(kernel.inputs.size());
    const int ncolumns = static_cast<int>(kernel.columns.size());
    const bool grouped = nin + ncolumns > NPY_MAXARGS;
    for (int n = 0; n < nin; ++n) kernel.types.push_back(NPY_DOUBLE);
    std::string outputs;
    bool core = false;
    std::string inputs;
    for (const Input& input : kernel.inputs) {
        if (!inputs.empty()) inputs += ',';
        inputs += core_dimensions(input.size);
        core = core || input.size > 0;
    }
    if (!grouped) {
        for (int c = 0; c < ncolumns; ++c) {
            kernel.operand.push_back(c);
            kernel.position.push_back(0);
            kernel.group_sizes.push_back(0);
            kernel.types.push_back(static_cast<char>(type_number(kernel.columns[static_cast<std::size_t>(c)].type)));
            if (c > 0) outputs += ',';
            outputs += core_dimensions(0);
        }
    } else {
        core = true;
        kernel.operand.assign(static_cast<std::size_t>(ncolumns), 0);
        kernel.position.assign(static_cast<std::size_t>(ncolumns), 0);
        for (CellType type : {CellType::number, CellType::planet, CellType::flag, CellType::text}) {
            int size = 0;
            for (int c = 0; c < ncolumns; ++c) {
                if (kernel.columns[static_cast<std::size_t>(c)].type != type) continue;
                kernel.operand[static_cast<std::size_t>(c)] = static_cast<int>(kernel.group_sizes.size());
                kernel.position[static_cast<std::size_t>(c)] = size++;
            }
            if (size == 0) continue;
            kernel.group_sizes.push_back(size);
            kernel.types.push_back(static_cast<char>(type_number(type)));
            if (!outputs.empty()) outputs += ',';
            outputs += core_dimensions(size);
        }
    }
    kernel.signature = inputs + "->" + outputs;
    kernel.functions[0] = kernel_loop;
    kernel.data[0] = &kernel;
    const int nout = static_cast<int>(kernel.group_sizes.size());
    return PyUFunc_FromFuncAndDataAndSignature(kernel.functions, kernel.data, kernel.types.data(), 1, nin, nout,
                                               PyUFunc_None, kernel.name.c_str(), "zelk's kernel: see zelk", 0,
                                               core ? kernel.signature.c_str() : nullptr);
}

// The description of a kernel for the Python layer: inputs (name, measure,
// size), columns (name, unit, type) and, for grouped outputs, the sizes.
PyObject* description(const Kernel& kernel) {
    PyObject* inputs = PyList_New(0);
    for (const Input& input : kernel.inputs) {
        PyObject* item = Py_BuildValue("(ssi)", input.name, input.measure, input.size);
        PyList_Append(inputs, item);
        Py_DECREF(item);
    }
    PyObject* columns = PyList_New(0);
    for (std::size_t c = 0; c < kernel.columns.size(); ++c) {
        const ColumnInfo& column = kernel.columns[c];
        PyObject* item = Py_BuildValue("(s#s#sii)", column.name.data(), static_cast<Py_ssize_t>(column.name.size()),
                                       column.unit.data(), static_cast<Py_ssize_t>(column.unit.size()),
                                       type_name(column.type), kernel.operand[c], kernel.position[c]);
        PyList_Append(columns, item);
        Py_DECREF(item);
    }
    PyObject* groups = PyList_New(0);
    for (int size : kernel.group_sizes) {
        PyObject* item = PyLong_FromLong(size);
        PyList_Append(groups, item);
        Py_DECREF(item);
    }
    return Py_BuildValue("{sNsNsN}", "inputs", inputs, "columns", columns, "groups", groups);
}

std::vector<Kernel>& kernels() {
    static std::vector<Kernel> all = [] {
        std::vector<Kernel> list;
        list.push_back(orbit_kernel<false, false>("evaluate"));
        list.push_back(orbit_kernel<true, false>("evaluate_node"));
        list.push_back(orbit_kernel<false, true>("evaluate_peri"));
        list.push_back(orbit_kernel<true, true>("evaluate_node_peri"));
        list.push_back(moid_kernel());
        list.push_back(collision_kernel());
        list.push_back({"mutual_inclination", {PLANET, I, {"node", "deg", 0}}, {{"i", "deg", NUMBER}},
                        mutual_inclination_cells});
        list.push_back({"argument_of_perihelion", {PLANET, I, {"node", "deg", 0}, {"peri", "deg", 0}},
                        {{"omega", "deg", NUMBER}}, argument_of_perihelion_cells});
        list.push_back({"encounter_case", {PLANET, A, E, {"omega", "deg", 0}}, {{"case", "", TEXT}},
                        encounter_case_cells});
        list.push_back({"encounter_velocity", {PLANET, A, E, I, CASE},
                        {{"u", "planet's orbital speed", NUMBER}, {"theta", "deg", NUMBER}, {"phi", "deg", NUMBER},
                         {"ux", "planet's orbital speed", NUMBER}, {"uy", "planet's orbital speed", NUMBER},
                         {"uz", "planet's orbital speed", NUMBER}, {"check", "", TEXT}},
                        encounter_velocity_cells});
        list.push_back({"post_encounter", {PLANET, A, E, I, CASE, {"xi", "rp", 0}, {"zeta", "rp", 0}},
                        {{"a_after", "au", NUMBER}, {"e_after", "", NUMBER}, {"i_after", "deg", NUMBER},
                         {"theta_after", "deg", NUMBER}, {"phi_after", "deg", NUMBER}, {"case_after", "", TEXT},
                         {"xi_after", "planetary radii", NUMBER}, {"zeta_after", "planetary radii", NUMBER},
                         {"outcome", "", TEXT}, {"check", "", TEXT}, {"caveats", "", TEXT}},
                        post_encounter_cells});
        list.push_back({"valsecchi_circle", {PLANET, A, E, I, {"k", "whole", 0}, {"h", "whole", 0}},
                        {{"centre_zeta", "planetary radii", NUMBER}, {"radius", "planetary radii", NUMBER}},
                        valsecchi_circle_cells});
        list.push_back(approach_kernel());
        return list;
    }();
    return all;
}

// ---- helpers for the Python layer


// texts(codes): the texts of an array of codes, as an object array of the
// same shape holding one shared str per distinct text (the same str call
// after call). Only codes the ufuncs made are texts.
PyObject* texts(PyObject* /*module*/, PyObject* argument) {
    static std::unordered_map<std::int64_t, PyObject*> by_code;  // kept for the life of the process
    static PyObject* by_text = PyDict_New();
    auto* codes = reinterpret_cast<PyArrayObject*>(
        PyArray_FROMANY(argument, NPY_INT64, 0, 0, NPY_ARRAY_C_CONTIGUOUS | NPY_ARRAY_ALIGNED));
    if (codes == nullptr) return nullptr;
    auto* result = reinterpret_cast<PyArrayObject*>(
        PyArray_SimpleNew(PyArray_NDIM(codes), PyArray_DIMS(codes), NPY_OBJECT));
    if (result == nullptr) {
        Py_DECREF(codes);
        return nullptr;
    }
    const auto* code = static_cast<const std::int64_t*>(PyArray_DATA(codes));
    auto** out = static_cast<PyObject**>(PyArray_DATA(result));
    const npy_intp size = PyArray_SIZE(codes);
    std::int64_t last_code = -1;
    PyObject* last = nullptr;
    for (npy_intp k = 0; k < size; ++k) {
        if (code[k] != last_code || last == nullptr) {
            auto found = by_code.find(code[k]);
            if (found == by_code.end()) {
                const std::optional<std::string_view> text = text_registry().text(code[k]);
                if (!text) {
                    Py_DECREF(codes);
                    Py_DECREF(result);
                    PyErr_Format(PyExc_ValueError, "texts: %lld is no text code of zelk's kernels",
                                 static_cast<long long>(code[k]));
                    return nullptr;
                }
                PyObject* made = python_text(*text);
                if (made == nullptr) {
                    Py_DECREF(codes);
                    Py_DECREF(result);
                    return nullptr;
                }
                PyObject* shared = PyDict_SetDefault(by_text, made, made);
                Py_INCREF(shared);
                Py_DECREF(made);
                found = by_code.emplace(code[k], shared).first;
            }
            last_code = code[k];
            last = found->second;
        }
        Py_INCREF(last);
        // The object array's elements start as NULL (None), holding no reference.
        out[k] = last;
    }
    Py_DECREF(codes);
    return reinterpret_cast<PyObject*>(result);
}

// planet_from_text(text): the planet number a text names, or None.
PyObject* planet_from_text(PyObject* /*module*/, PyObject* argument) {
    Py_ssize_t size = 0;
    const char* text = PyUnicode_AsUTF8AndSize(argument, &size);
    if (text == nullptr) return nullptr;
    const auto planet = zelk::planet_from_text(std::string_view(text, static_cast<std::size_t>(size)));
    if (!planet) Py_RETURN_NONE;
    return PyLong_FromLong(*planet);
}

// thread_count(text): a thread count as text (1..256), or None.
PyObject* thread_count(PyObject* /*module*/, PyObject* argument) {
    const char* text = PyUnicode_AsUTF8(argument);
    if (text == nullptr) return nullptr;
    const auto count = zelk::thread_count_from_text(text);
    if (!count) Py_RETURN_NONE;
    return PyLong_FromSize_t(*count);
}

PyObject* processors(PyObject* /*module*/, PyObject* /*unused*/) {
    return PyLong_FromSize_t(zelk::processors_available());
}

// planets(): the planet table, a tuple (number, name, a_au, mass,
// radius_km, inc_deg, node_deg) per planet.
PyObject* planets(PyObject* /*module*/, PyObject* /*unused*/) {
    PyObject* table = PyList_New(0);
    for (std::int32_t n = 1; n <= zelk::PLANET_COUNT; ++n) {
        const zelk::Planet& row = zelk::planet_row(n);
        const std::string_view name = zelk::short_name(row);
        PyObject* item = Py_BuildValue("(is#ddddd)", n, name.data(), static_cast<Py_ssize_t>(name.size()), row.a_au,
                                       row.mass, row.radius_km, zelk::planet_plane(n).inc_deg,
                                       zelk::planet_plane(n).node_deg);
        PyList_Append(table, item);
        Py_DECREF(item);
    }
    return table;
}

PyMethodDef METHODS[] = {
    {"map_arrays", zelk::module::map_arrays, METH_VARARGS, "one map of zelk-map's kinds as arrays, for zelk.map_raster"},
    {"read_catalog_rows", zelk::module::read_catalog_rows, METH_VARARGS, "the rows of a catalog, for zelk.read_catalog"},
    {"catalog_chunks", zelk::module::catalog_chunks, METH_VARARGS, "a catalog opened to be read in chunks, for zelk.read_catalog"},
    {"catalog_chunk", zelk::module::catalog_chunk, METH_VARARGS, "the next chunk of catalog_chunks, for zelk.read_catalog"},
    {"planets", planets, METH_NOARGS, "planets(): the planet table, one tuple per planet"},
    {"impact_speed_histogram", impact_speed_histogram, METH_VARARGS,
     "impact_speed_histogram(elements, radius_km, edges): (rates, outside) summed over pairs"},
    {"texts", texts, METH_O, "texts(codes): the str of each text code, shared, as an object array"},
    {"planet_from_text", planet_from_text, METH_O, "planet_from_text(text): planet number 1..8 or None"},
    {"thread_count", thread_count, METH_O, "thread_count(text): 1..256 or None"},
    {"processors", processors, METH_NOARGS, "processors(): the processors this process may run on"},
    {nullptr, nullptr, 0, nullptr}};

PyModuleDef MODULE{PyModuleDef_HEAD_INIT, "_core", "zelk's compiled kernels (numpy ufuncs); use the package zelk",
                   -1, METHODS, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit__core() {
    import_array();
    import_umath();
    PyObject* module = PyModule_Create(&MODULE);
    if (module == nullptr) return nullptr;
    PyObject* descriptions = PyDict_New();
    for (Kernel& kernel : kernels()) {
        PyObject* ufunc = make_ufunc(kernel);
        if (ufunc == nullptr || PyModule_AddObject(module, kernel.name.c_str(), ufunc) < 0) return nullptr;
        PyObject* described = description(kernel);
        PyDict_SetItemString(descriptions, kernel.name.c_str(), described);
        Py_DECREF(described);
    }
    PyModule_AddObject(module, "KERNELS", descriptions);
    PyModule_AddStringConstant(module, "PLANET_FORMS", std::string(zelk::PLANET_FORMS).c_str());
    PyModule_AddIntConstant(module, "MAX_THREADS", static_cast<long>(zelk::MAX_WORKER_THREADS));
    PyModule_AddStringConstant(module, "__version__", ZELK_VERSION);
    return module;
}
