// zelk.evaluate: the encounter model over arrays of orbits, returning the
// columns of zelk-table's rows.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "python/arguments.h"
#include "python/bindings.h"
#include "python/broadcast.h"
#include "python/orbit_columns.h"
#include "python/result_arrays.h"
#include "python/result_form.h"
#include "python/result_memory.h"
#include "python/text_column.h"
#include "python/thread_parts.h"
#include "report/report_columns.h"

namespace zelk::python {

namespace {

using report::CellType;

// The fewest orbits with the real geometry a thread takes: a thread's start
// costs some tens of microseconds, the time of a few MOIDs.
constexpr std::size_t MIN_ORBITS_PER_THREAD = 256;

constexpr const char* EVALUATE_DOC = R"doc(evaluate(planet, a, e, i, node=None, peri=None) -> dict

Close encounters of small bodies with a planet, for arrays of orbits.

DESCRIPTION
    Evaluates, for every orbit, Opik's (1951) theory of close encounters with
    a planet on a circular orbit and, where one encounter can unbind the
    orbit, the mean time to ejection after Valsecchi et al. (2000). It runs
    the C++ code of the calculator zelk and of zelk-table, built with the
    same flags: every number is the calculator's double for the same planet
    and orbit, bit for bit, and the rules are the calculator's (its element
    checks, its single-precision thresholds, its messages).

    The arguments broadcast together like those of a numpy ufunc, and the
    result takes their form (RESULTS below). The interpreter's lock is
    released while the orbits are evaluated, so threads can share the work.
    With node and peri (the columns of the real geometry: the MOID takes
    most of the time), a large array is split over threads by evaluate
    itself: the environment variable ZELK_THREADS of them (a whole number
    from 1 to 256), or one per processor when it is unset; each thread takes
    at least 256 orbits. The result is the same, bit for bit, whatever the
    number of threads.

PARAMETERS
    planet  planet number 1 (Mercury) to 8 (Neptune), as an integer or a float
            equal to one, or a name in any case ("jupiter", "JUPITER"), or an
            array of them: the forms of zelk-table's planet column.
    a       semimajor axis of the body, au.
    e       eccentricity.
    i       inclination, degrees: to the planet's orbital plane, or, when node
            is given, to the J2000 ecliptic.
    node    longitude of the ascending node, degrees, J2000 ecliptic and
            equinox (optional). With it, i is turned into the inclination to
            the planet's plane by mutual_inclination(planet, i, node); an
            i outside 0..180 degrees then has none (a rejected row).
    peri    argument of perihelion, degrees, from the ascending node on the
            plane of i and node: the planet's plane without node, the J2000
            ecliptic with it (turned by argument_of_perihelion), as a
            catalog gives it (optional). With it, the result also holds
            where the orbit meets the planet (case, theta_deg, phi_deg), as
            zelk-table's rows do for a catalog with the argument of
            perihelion; NaN is an unknown one.
    a, e, i, node and peri take floats, integers, numpy arrays of any
    numeric dtype and strides, lists, and pandas Series. Quantities with
    units (astropy's Quantity, or anything with .unit and .to()) are
    converted: a to au, angles to degrees, e to a plain number; a quantity
    of the wrong kind (a in degrees) is a TypeError, never its bare number.
    A masked array (numpy.ma, astropy's masked columns) is taken when no
    element is masked; a masked element is a ValueError naming it (fill it,
    a.filled(numpy.nan), for a rejected row, or leave it out).

RESULTS
    A dict keyed by zelk-table's column names, in its order, from the one
    list of report columns zelk-table writes. Its values take the form of
    the arguments, as a numpy ufunc's result does, the same in every
    function of the module:
      - every argument a scalar (or a 0-d array): numpy scalars
        (numpy.float64, numpy.int32, numpy.bool_) and str, one orbit;
        pandas.Series(r) shows it as a column;
      - otherwise numpy arrays of the broadcast shape;
        pandas.DataFrame(r) takes a one-dimensional result as a table of
        one row per orbit (ravel the values of a grid first);
      - where an argument is a pandas Series and the result is
        one-dimensional with its length: pandas Series with that Series'
        index, each named for its column. Rows keep their labels however
        the frame was filtered or sorted, and pandas aligns on them
        (DataFrame(r), r["u"] + cat.a, frame.insert); Series with
        different indexes are a ValueError (align them, or pass
        .to_numpy() to pair them by position).
    The columns:

    planet               int32    planet number 1..8
    a                    float64  semimajor axis, au
    e                    float64  eccentricity
    i                    float64  inclination to the planet's plane, degrees
    outcome              str      "ok": the full report; "rejected": the
                                  elements are refused; "impossible": close
                                  encounters impossible; "method_fails": the
                                  radial encounter velocity is near 0
    message              str      the calculator's text, "" for ok:
                                  "a must be > 0", "e must be 0 < e < 1",
                                  "i must be 0 < i <180", "a is not a finite
                                  number" (e, i, node likewise), with node
                                  "i must be 0 <= i <= 180 to the ecliptic",
                                  "CLOSE ENCOUNTERS IMPOSSIBLE",
                                  "THE METHOD FAILS BECAUSE Ux IS NEAR 0"
    tisserand            float64  Tisserand parameter T with respect to the
                                  planet
    u                    float64  encounter velocity U, planet's orbital speed
    ux2                  float64  square of U's radial component
    collision_radius_rp  float64  collision radius with gravitational
                                  focusing, planetary radii
    hill_radius_rp       float64  Hill radius, planetary radii
    gamma_max_deg        float64  largest deflection of U in one encounter,
                                  degrees
    a_min_au             float64  smallest semimajor axis after one
                                  encounter, au
    a_max_au             float64  largest, au; inf when one encounter can
                                  unbind the orbit
    t_col_myr            float64  mean time to a collision, millions of years
    ux_warning           bool     0 < ux2 < 0.01: the collision time is
                                  imprecise (false where there is none)
    ejection             str      "possible", "cannot", or "" where the
                                  largest energy after one encounter is
                                  exactly 0 or there is no report
    t_ejec_myr           float64  mean time to ejection, millions of years,
                                  where ejection is possible
    i_ecliptic           float64  the i given, when node is given; NaN
                                  otherwise
    t_ejec_miss_myr      float64  mean time to ejection by passages that
                                  miss the planet (between the collision
                                  and the Hill radius), millions of years,
                                  where ejection is possible; inf where
                                  every unbinding passage hits the planet
    u_kms                float64  U in km/s: U times the circular speed at
                                  the planet's a_p (IAU GM of the Sun and au)
    caveats              str      where the theory stops for this orbit,
                                  words separated by ";" ("" for none):
                                  "co-orbital", "resonance K:H",
                                  "slow-encounter", "near-tangent",
                                  "unbinding-passages-hit" (README, "How far
                                  to trust the numbers")
    and, with peri:
    case                 str      where the orbit meets the planet:
                                  "asc-post", "asc-pre", "desc-post",
                                  "desc-pre" (zelk.encounter_case), "" where
                                  peri is NaN or the elements have none
    theta_deg            float64  angle between the encounter velocity and
                                  the planet's velocity there, degrees
                                  (zelk.encounter_velocity's theta)
    phi_deg              float64  its angle about the planet's velocity,
                                  degrees (zelk.encounter_velocity's phi)
    and, with node and peri, the orbit against the planet's real orbit
    (Standish's mean J2000 elements):
    node_asc_au          float64  distance from the Sun of the body's
                                  ascending node on the planet's orbital
                                  plane, au
    node_desc_au         float64  the same at its descending node, au
    moid_au              float64  minimum orbit intersection distance, au
    moid_rp              float64  the same in planetary radii
    v_inf_kms            float64  relative speed of the body and the planet
                                  at the MOID points, km/s

    A value that zelk-table leaves empty is NaN. Which values exist follows
    the outcome: none for rejected; tisserand for impossible and method_fails,
    and when T < 3 also u, ux2 and the two radii; all for ok, t_ejec_myr only
    where ejection is possible.

    The text columns (str) are numpy arrays of dtype object holding Python
    strings, each text one shared str however many orbits have it: 8 bytes
    an orbit, no object per orbit. r["outcome"] == "ok" compares element by
    element, and pandas takes them as its usual string columns; .astype(str)
    makes a fixed-width unicode array of one where that is wanted (numpy.save
    without pickling, say).

MODEL
    The planet moves on a circle of radius a_p (zelk.PLANETS) in the plane
    from which i is measured. With x = a / a_p, in units of the planet's
    orbital speed (Opik 1951):
        T = 1/x + 2 cos i sqrt(x (1 - e^2)),   U = sqrt(3 - T),
        Ux^2 = 2 - 1/x - x (1 - e^2),
        collision radius R sqrt(1 + 2m / (U^2 R)), Hill radius (m/3)^(1/3),
        m the planet's mass in solar masses, R its radius;
        largest deflection tan(gamma/2) = (m / U^2) / collision radius;
        collision probability per revolution  s^2 U / (pi sin i |Ux|),
        t_col = a^1.5 years / that probability for s = the collision radius.
    The ejection probability per revolution is the share of passages within
    the Hill radius that leave the body unbound (Valsecchi et al. 2000);
    t_ejec = a^1.5 years / that probability.
    Encounters need T < 3 and Ux^2 >= 0; below Ux^2 = 0.001 (the
    single-precision 0.001, 0.0010000000474974513) the method fails.
    The elements must satisfy a > 0, 0 < e < 1 and 0 < i < 180 degrees,
    and be finite numbers: a row that breaks a rule is "rejected" with the
    calculator's message, never an exception.

ERRORS
    ValueError, naming the argument, for a planet that is not 1 to 8 or a
    planet's name (or holds a zero character), an argument that is not
    numbers (text, booleans, complex numbers, None), a masked element,
    arguments whose shapes do not broadcast, pandas Series whose indexes
    differ, and (with node and peri) a ZELK_THREADS that is not a thread
    count:
        planet: expected a planet number 1 to 8 or a name (Mercury ...
        Neptune), got 'pluto'
        e: shape (4,) does not broadcast with shape (3,) of a
    TypeError for a quantity of the wrong kind:
        a: expected a length (it is converted to au) or plain numbers in
        au, got a quantity in deg
    MemoryError when the result would not fit in the machine's memory.

EXAMPLES
    >>> r = zelk.evaluate("jupiter", 4.0, 0.5, 10.0)
    >>> r["outcome"], r["t_ejec_myr"]
    ('ok', 1.4442572476209854)
    >>> r = zelk.evaluate(np.arange(1, 9), 1.33, 0.26, 1.09)   # every planet
    >>> cat = pandas.read_csv("comets.csv").query("e < 1")     # labels kept
    >>> df = pandas.DataFrame(zelk.evaluate(5, cat.a, cat.e, cat.i))
    >>> df.insert(0, "name", cat.name)                          # aligned

REFERENCES
    Opik, E. J. (1951), "Collision probabilities with the planets and the
    distribution of interplanetary matter", Proc. R. Irish Acad. 54A, 165.
    Valsecchi, G. B., et al. (2000), the ejection probability per revolution
    as the calculator evaluates it.

SEE ALSO
    zelk.mutual_inclination, zelk.PLANETS, zelk(1), zelk-table(1)
)doc";

// One array per report column of a result, made before the orbits are
// evaluated: the column's values, or for a text column its codes until
// text_column makes the strings.
class ResultArrays {
public:
    ResultArrays(std::span<const report::ReportColumn* const> columns, std::span<const std::ptrdiff_t> shape,
                 std::size_t size)
        : shape_(shape.begin(), shape.end()), texts_(columns.size()) {
        std::size_t text_count = 0;
        for (const report::ReportColumn* column : columns) text_count += column->type == CellType::text ? 1 : 0;
        codes_ = result_buffer<std::uint8_t>(text_count * size);
        std::uint8_t* next_codes = codes_.get();
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const report::ReportColumn* column = columns[k];
            py::array array = make_array(column->type);
            void* data = nullptr;
            if (column->type == CellType::text) {
                data = next_codes;
                next_codes += size;
            } else {
                data = array.mutable_data();
            }
            targets_.push_back({column, data, &texts_[k]});
            arrays_.push_back(std::move(array));
        }
    }

    const std::vector<ColumnTarget>& targets() const { return targets_; }

    // Where each array's memory lies, read with the interpreter's lock
    // held, for prepare_result_memory, which needs none.
    std::vector<std::pair<void*, std::size_t>> memory() {
        std::vector<std::pair<void*, std::size_t>> spans;
        for (std::size_t k = 0; k < arrays_.size(); ++k) {
            if (targets_[k].column->type == CellType::text) continue;
            spans.emplace_back(arrays_[k].mutable_data(), static_cast<std::size_t>(arrays_[k].nbytes()));
        }
        return spans;
    }

    // The result: each column's array, texts made into strings, in the
    // form the arguments ask for.
    py::dict result(const ResultForm& form) const {
        py::dict result;
        for (std::size_t k = 0; k < targets_.size(); ++k) {
            const ColumnTarget& target = targets_[k];
            const std::string name(target.column->name);
            const py::array values =
                target.column->type == CellType::text
                    ? text_column(texts_[k], static_cast<const std::uint8_t*>(target.data), shape_)
                    : arrays_[k];
            result[py::str(name)] = form.value(values, name.c_str());
        }
        return result;
    }

private:
    py::array make_array(CellType type) const {
        switch (type) {
            case CellType::number: return py::array_t<double>(shape_);
            case CellType::planet: return py::array_t<std::int32_t>(shape_);
            case CellType::flag: return py::array_t<bool>(shape_);
            case CellType::text: break;
        }
        return py::array();  // texts: made by text_column at the end
    }

    std::vector<py::ssize_t> shape_;
    ResultBuffer<std::uint8_t> codes_;
    std::vector<TextCodes> texts_;
    std::vector<py::array> arrays_;
    std::vector<ColumnTarget> targets_;
};

py::dict evaluate(py::handle planet, py::handle a, py::handle e, py::handle i, py::handle node, py::handle peri) {
    const bool has_node = !node.is_none();
    const bool has_peri = !peri.is_none();
    std::vector<NamedHandle> given{{"planet", planet}, {"a", a}, {"e", e}, {"i", i}};
    if (has_node) given.push_back({"node", node});
    if (has_peri) given.push_back({"peri", peri});
    const ResultForm form(given);

    std::vector<NamedArray> arguments = orbit_arguments(planet, a, e, i);
    if (has_node) arguments.push_back({"node", number_argument("node", node, Measure::angle_deg)});
    if (has_peri) arguments.push_back({"peri", number_argument("peri", peri, Measure::angle_deg)});
    const BroadcastLayout layout = broadcast(arguments, 0);
    static const std::vector<const report::ReportColumn*> plain_columns = report::result_columns(false, false);
    static const std::vector<const report::ReportColumn*> perihelion_columns = report::result_columns(true, false);
    static const std::vector<const report::ReportColumn*> orientation_columns = report::result_columns(true, true);
    const std::vector<const report::ReportColumn*>& columns =
        !has_peri ? plain_columns : has_node ? orientation_columns : perihelion_columns;
    check_result_memory("evaluate", layout.size, bytes_per_orbit(columns));

    const ResultArrayScope on_result_memory;
    ResultArrays arrays(columns, layout.shape, layout.size);
    const std::size_t peri_operand = has_node ? 5 : 4;
    OrbitOperands operands{.planet = layout.operands[0],
                           .a = layout.operands[1],
                           .e = layout.operands[2],
                           .inc = layout.operands[3],
                           .node = has_node ? layout.operands[4] : StridedOperand{},
                           .peri = has_peri ? layout.operands[peri_operand] : StridedOperand{},
                           .has_node = has_node,
                           .has_peri = has_peri};
    const auto memory = arrays.memory();
    // Orbits with the real geometry (their MOID) are worth splitting over
    // threads; the others cost too little for it.
    const std::size_t parts = has_node && has_peri ? result_parts(layout.size, MIN_ORBITS_PER_THREAD) : 1;
    {
        py::gil_scoped_release unlocked;
        for (const auto& [data, bytes] : memory) prepare_result_memory(data, bytes);
        fill_orbit_columns(layout.shape, operands, arrays.targets(), parts);
    }
    return arrays.result(form);
}

}  // namespace

void bind_evaluate(py::module_& module) {
    module.def("evaluate", &evaluate, EVALUATE_DOC, py::arg("planet"), py::arg("a"), py::arg("e"), py::arg("i"),
               py::arg("node") = py::none(), py::arg("peri") = py::none());
}

}  // namespace zelk::python
