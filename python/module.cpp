// The Python module zelk: the encounter model of the calculator zelk and of
// zelk-table, over numpy arrays.
#include <pybind11/pybind11.h>

#include "python/bindings.h"

namespace {

constexpr const char* MODULE_DOC = R"doc(Close encounters of small bodies with the planets, over numpy arrays.

Opik's (1951) theory of close encounters with a planet on a circular orbit,
and the mean time to ejection after Valsecchi et al. (2000), as the console
calculator zelk and the companion zelk-table evaluate them; the theory of
one encounter on the b-plane (Carusi, Valsecchi & Greenberg 1990; Valsecchi
et al. 2003) as zelk-map draws it; and zelk-table's catalog readers. The
module runs their C++ code, so every number is the calculator's double, bit
for bit, and every rule (element checks, single-precision thresholds,
messages) is the calculator's.

FUNCTIONS
    evaluate(planet, a, e, i, node=None, peri=None)
        the model for arrays of orbits: a dict keyed by zelk-table's column
        names (pandas.DataFrame takes it directly)
    read_catalog(path, format=None, strict=False)
        a catalog (CSV, TSV, MPCORB, CometEls, JPL's JSON, gzip) as numpy arrays
    mutual_inclination(planet, i, node)
        the inclination to a planet's plane from J2000 ecliptic elements
    argument_of_perihelion(planet, i, node, peri)
        the argument of perihelion from the node on a planet's plane
    encounter_case(planet, a, e, omega)
        where an orbit meets the planet: "asc-post", ..., "desc-pre"
    encounter_velocity(planet, a, e, i, case)
        the encounter velocity as a vector, and its direction theta, phi
    post_encounter(planet, a, e, i, case, xi, zeta)
        the orbit after one encounter at a point of the b-plane
    valsecchi_circle(planet, a, e, i, k, h)
        the b-plane circle of the resonance k:h: (centre_zeta, radius)
    approach_bplane(planet, body, planet_state)
        the b-plane of a real approach from two heliocentric state vectors
    moid(a1, e1, i1, node1, peri1, a2, e2, i2, node2, peri2)
        the minimum orbit intersection distance of two orbits, and its
        points

    Every function takes arrays that broadcast together like the arguments
    of a numpy ufunc, and releases the interpreter's lock while it works.
    Its result takes the form of the arguments, as a ufunc's does: scalar
    arguments (or 0-d arrays) give scalars (numpy scalars, str), arrays give
    arrays of the broadcast shape, and pandas Series give Series with their
    index (zelk.evaluate: RESULTS). Texts come as numpy arrays of dtype
    object holding one shared str per distinct text (catalog names:
    one str each).

    Quantities with units (astropy) are converted to the module's units, a
    quantity of the wrong kind is a TypeError; a masked element is a
    ValueError (the module does not guess a value for it).

THREADS
    moid, and evaluate with node and peri (whose MOID takes most of the
    time), split a large array over threads of their own: as many as the
    environment variable ZELK_THREADS says (1 to 256), or one per processor
    the process may run on when it is unset. The result is the same, bit
    for bit, whatever their number.

MEMORY
    Result arrays of a megabyte and more are mappings of their own on huge
    pages. The memory of such arrays, once freed, is kept (up to 256 MiB,
    and the system takes it back whenever it needs memory) for the next
    results of the same size, which then cost no page faults: calls
    repeated on the parts of a large catalog run as fast as the C++ loop
    allows.

WARNINGS
    CatalogWarning
        a catalog row read_catalog skipped, or a file that ended early

DATA
    __version__
        the version of zelk, the same as zelk-table --version gives
    PLANETS
        the eight planets as a dict of read-only numpy arrays, one element
        per planet in order of distance from the Sun
        (pandas.DataFrame(zelk.PLANETS) is the table):
            number     int32    planet number 1..8
            name       str      "Mercury" ... "Neptune"
            a_au       float64  radius of the planet's circular orbit, au
            mass       float64  mass, solar masses
            radius_km  float64  radius, km
            inc_deg    float64  inclination of the planet's mean orbital
                                plane to the J2000 ecliptic, degrees
            node_deg   float64  longitude of its ascending node, J2000
                                ecliptic and equinox, degrees
        a_au, mass and radius_km are the calculator's own values; the planes
        are Standish's mean J2000 planes ("Keplerian Elements for
        Approximate Positions of the Major Planets", JPL Solar System
        Dynamics, Table 1).

UNITS
    au, degrees, millions of years; velocities in units of the planet's
    orbital speed; radii and b-plane lengths in planetary radii (the
    planet's radius_km, the calculator's unit of "sigma col."); masses in
    solar masses.
)doc";

}  // namespace

PYBIND11_MODULE(zelk, module) {
    module.doc() = MODULE_DOC;
    module.attr("__version__") = ZELK_VERSION;
    // Each function's docstring opens with its own synopsis.
    pybind11::options options;
    options.disable_function_signatures();
    zelk::python::bind_evaluate(module);
    zelk::python::bind_mutual_inclination(module);
    zelk::python::bind_planets(module);
    zelk::python::bind_argument_of_perihelion(module);
    zelk::python::bind_encounter_case(module);
    zelk::python::bind_encounter_velocity(module);
    zelk::python::bind_post_encounter(module);
    zelk::python::bind_read_catalog(module);
    zelk::python::bind_valsecchi_circle(module);
    zelk::python::bind_approach_bplane(module);
    zelk::python::bind_moid(module);
}
