// zelk.evaluate: the encounter model over arrays of orbits, returning the
// columns of zelk-table's rows.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "python/arguments.h"
#include "python/bindings.h"
#include "python/broadcast.h"
#include "python/orbit_columns.h"
#include "python/result_arrays.h"
#include "python/result_memory.h"
#include "python/text_column.h"
#include "table/table_columns.h"

namespace zelk::python {

namespace {

using table::COLUMN_NAMES;

// Columns of doubles: a, e, i, i_ecliptic and the report's ten numbers.
constexpr std::size_t DOUBLE_COLUMNS = 14;

// The text columns: outcome, message, ejection.
constexpr std::size_t TEXT_COLUMNS = 3;

// Memory an orbit takes while it is evaluated, at most: the columns, the
// text codes kept until the texts are written, the texts' references.
constexpr std::size_t BYTES_PER_ORBIT = sizeof(std::int32_t) + DOUBLE_COLUMNS * sizeof(double) + sizeof(bool) +
                                        TEXT_COLUMNS * (sizeof(std::uint8_t) + sizeof(PyObject*));

constexpr const char* EVALUATE_DOC = R"doc(evaluate(planet, a, e, i, node=None) -> dict of numpy arrays

Close encounters of small bodies with a planet, for arrays of orbits.

DESCRIPTION
    Evaluates, for every orbit, Opik's (1951) theory of close encounters with
    a planet on a circular orbit and, where one encounter can unbind the
    orbit, the mean time to ejection after Valsecchi et al. (2000). It runs
    the C++ code of the calculator zelk and of zelk-table, built with the
    same flags: every number is the calculator's double for the same planet
    and orbit, bit for bit, and the rules are the calculator's (its element
    checks, its single-precision thresholds, its messages).

    The arguments broadcast together like those of a numpy ufunc; the result
    has their broadcast shape, made one-dimensional when every argument is a
    scalar, so that pandas.DataFrame(result) is a table of one row per orbit
    (for a result of two or more dimensions, ravel the columns first).
    The interpreter's lock is released while the orbits are evaluated, so
    threads can share the work.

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
            the planet's plane by mutual_inclination(planet, i, node).
    a, e, i and node take floats, integers, numpy arrays of any numeric
    dtype and strides, lists, and pandas Series.

RETURNS
    A dict of numpy arrays, keyed by zelk-table's column names, in its order,
    then i_ecliptic:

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
                                  number" (e, i, node likewise),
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
    planet's name, an argument that is not numbers (text, booleans, complex
    numbers, None), and arguments whose shapes do not broadcast:
        planet: expected a planet number 1 to 8 or a name (Mercury ...
        Neptune), got 'pluto'
        e: shape (4,) does not broadcast with shape (3,) of a
    MemoryError when the result would not fit in the machine's memory.

EXAMPLES
    >>> r = zelk.evaluate("jupiter", 4.0, 0.5, 10.0)
    >>> r["outcome"][0], r["t_ejec_myr"][0]
    ('ok', 1.4442572476209854)
    >>> r = zelk.evaluate(np.arange(1, 9), 1.33, 0.26, 1.09)   # every planet
    >>> df = pandas.DataFrame(zelk.evaluate(5, cat.a, cat.e, cat.i))

REFERENCES
    Opik, E. J. (1951), "Collision probabilities with the planets and the
    distribution of interplanetary matter", Proc. R. Irish Acad. 54A, 165.
    Valsecchi, G. B., et al. (2000), the ejection probability per revolution
    as the calculator evaluates it.

SEE ALSO
    zelk.mutual_inclination, zelk.PLANETS, zelk(1), zelk-table(1)
)doc";

// The arrays of a result, made before the orbits are evaluated.
struct ResultArrays {
    explicit ResultArrays(const std::vector<py::ssize_t>& shape)
        : planet(shape), a(shape), e(shape), i(shape), i_ecliptic(shape), tisserand(shape), u(shape), ux2(shape),
          collision_radius_rp(shape), hill_radius_rp(shape), gamma_max_deg(shape), a_min_au(shape),
          a_max_au(shape), t_col_myr(shape), ux_warning(shape), t_ejec_myr(shape) {}

    py::array_t<std::int32_t> planet;
    py::array_t<double> a, e, i, i_ecliptic, tisserand, u, ux2, collision_radius_rp, hill_radius_rp, gamma_max_deg,
        a_min_au, a_max_au, t_col_myr;
    py::array_t<bool> ux_warning;
    py::array_t<double> t_ejec_myr;

    // Where each array's memory lies, read with the interpreter's lock
    // held, for prepare_result_memory, which needs none.
    std::vector<std::pair<void*, std::size_t>> memory() {
        std::vector<std::pair<void*, std::size_t>> spans;
        for (py::array* column : std::initializer_list<py::array*>{
                 &planet, &a, &e, &i, &i_ecliptic, &tisserand, &u, &ux2, &collision_radius_rp, &hill_radius_rp,
                 &gamma_max_deg, &a_min_au, &a_max_au, &t_col_myr, &ux_warning, &t_ejec_myr}) {
            spans.emplace_back(column->mutable_data(), static_cast<std::size_t>(column->nbytes()));
        }
        return spans;
    }
};

void put(py::dict& result, table::Column column, const py::array& values) {
    result[py::str(COLUMN_NAMES[column].data(), COLUMN_NAMES[column].size())] = values;
}

py::dict evaluate(py::handle planet, py::handle a, py::handle e, py::handle i, py::handle node) {
    const bool has_node = !node.is_none();
    std::vector<NamedArray> arguments = orbit_arguments(planet, a, e, i);
    if (has_node) arguments.push_back({"node", number_argument("node", node)});
    const BroadcastLayout layout = broadcast(arguments, 1);
    check_result_memory("evaluate", layout.size, BYTES_PER_ORBIT);

    const ResultArrayScope on_result_memory;
    ResultArrays arrays(std::vector<py::ssize_t>(layout.shape.begin(), layout.shape.end()));
    // One byte per orbit and text column.
    const ResultBuffer<std::uint8_t> codes = result_buffer<std::uint8_t>(TEXT_COLUMNS * layout.size);
    std::uint8_t* const outcome = codes.get();
    std::uint8_t* const message = outcome + layout.size;
    std::uint8_t* const ejection = message + layout.size;
    TextCodes outcome_texts, message_texts, ejection_texts;
    const OrbitColumns columns{
        .planet = arrays.planet.mutable_data(),
        .a = arrays.a.mutable_data(),
        .e = arrays.e.mutable_data(),
        .i = arrays.i.mutable_data(),
        .i_ecliptic = arrays.i_ecliptic.mutable_data(),
        .tisserand = arrays.tisserand.mutable_data(),
        .u = arrays.u.mutable_data(),
        .ux2 = arrays.ux2.mutable_data(),
        .collision_radius_rp = arrays.collision_radius_rp.mutable_data(),
        .hill_radius_rp = arrays.hill_radius_rp.mutable_data(),
        .gamma_max_deg = arrays.gamma_max_deg.mutable_data(),
        .a_min_au = arrays.a_min_au.mutable_data(),
        .a_max_au = arrays.a_max_au.mutable_data(),
        .t_col_myr = arrays.t_col_myr.mutable_data(),
        .ux_warning = arrays.ux_warning.mutable_data(),
        .t_ejec_myr = arrays.t_ejec_myr.mutable_data(),
        .outcome = outcome,
        .message = message,
        .ejection = ejection,
        .outcome_texts = &outcome_texts,
        .message_texts = &message_texts,
        .ejection_texts = &ejection_texts,
    };
    OrbitOperands operands{.planet = layout.operands[0],
                           .a = layout.operands[1],
                           .e = layout.operands[2],
                           .inc = layout.operands[3],
                           .node = has_node ? layout.operands[4] : StridedOperand{},
                           .has_node = has_node};
    const auto memory = arrays.memory();
    {
        py::gil_scoped_release unlocked;
        for (const auto& [data, bytes] : memory) prepare_result_memory(data, bytes);
        fill_orbit_columns(layout.shape, operands, columns);
    }

    using namespace table;
    py::dict result;
    put(result, COL_PLANET, arrays.planet);
    put(result, COL_A, arrays.a);
    put(result, COL_E, arrays.e);
    put(result, COL_I, arrays.i);
    put(result, COL_OUTCOME, text_column(outcome_texts, outcome, layout.shape));
    put(result, COL_MESSAGE, text_column(message_texts, message, layout.shape));
    put(result, COL_TISSERAND, arrays.tisserand);
    put(result, COL_U, arrays.u);
    put(result, COL_UX2, arrays.ux2);
    put(result, COL_COLLISION_RADIUS_RP, arrays.collision_radius_rp);
    put(result, COL_HILL_RADIUS_RP, arrays.hill_radius_rp);
    put(result, COL_GAMMA_MAX_DEG, arrays.gamma_max_deg);
    put(result, COL_A_MIN_AU, arrays.a_min_au);
    put(result, COL_A_MAX_AU, arrays.a_max_au);
    put(result, COL_T_COL_MYR, arrays.t_col_myr);
    put(result, COL_UX_WARNING, arrays.ux_warning);
    put(result, COL_EJECTION, text_column(ejection_texts, ejection, layout.shape));
    put(result, COL_T_EJEC_MYR, arrays.t_ejec_myr);
    put(result, COL_I_ECLIPTIC, arrays.i_ecliptic);
    return result;
}

}  // namespace

void bind_evaluate(py::module_& module) {
    module.def("evaluate", &evaluate, EVALUATE_DOC, py::arg("planet"), py::arg("a"), py::arg("e"), py::arg("i"),
               py::arg("node") = py::none());
}

}  // namespace zelk::python
