"""Close encounters of small bodies with the planets, over numpy arrays.

Opik's (1951) theory of close encounters with a planet on a circular orbit,
and the mean time to ejection after Valsecchi et al. (2000), as the console
calculator zelk and the companion zelk-table evaluate them; the theory of
one encounter on the b-plane (Carusi, Valsecchi & Greenberg 1990; Valsecchi
et al. 2003) as zelk-map draws it; and zelk-table's catalog readers. The
module runs their C++ code, so every number is the calculator's double, bit
for bit, and every rule (element checks, single-precision thresholds,
messages) is the calculator's.

Functions
---------
evaluate(planet, a, e, i, node=None, peri=None, result="dict")
    the model for arrays of orbits: a dict keyed by zelk-table's column
    names (pandas.DataFrame takes it directly); result="frame" gives a
    pandas DataFrame, result="qtable" an astropy QTable with units
read_catalog(path, format=None, strict=False, chunksize=None)
    a catalog (CSV, TSV, MPCORB, CometEls, JPL's JSON, gzip) as numpy
    arrays, whole or in chunks of chunksize rows
map_raster(planet, *, quantity=None, ...)
    one of zelk-map's maps (an (a, e), (a, i), b-plane or approach map) as
    numpy arrays: cells, outcomes, axes and the lines drawn over them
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
collision_probability(a1, e1, i1, a2, e2, i2, radius_km=1.0, bins=None)
    the intrinsic collision probability of two precessing orbits and
    their impact speeds

Every function takes arrays that broadcast together like the arguments
of a numpy ufunc, and releases the interpreter's lock while it works.
Its result takes the form of the arguments, as a ufunc's does: scalar
arguments (or 0-d arrays) give scalars (numpy scalars, str), arrays give
arrays of the broadcast shape, and pandas Series give Series with their
index (zelk.evaluate: Returns). Texts come as numpy arrays of dtype
object holding one shared str per distinct text (catalog names:
one str each).

Quantities with units (astropy) are converted to the module's units, a
quantity of the wrong kind is a TypeError; a masked element is a
ValueError (the module does not guess a value for it).

Threads
-------
moid, and evaluate with node and peri (whose MOID takes most of the
time), split a large array over threads of their own: as many as the
environment variable ZELK_THREADS says (1 to 256), or one per processor
the process may run on when it is unset. The result is the same, bit
for bit, whatever their number.

Ufuncs
------
The model's kernels are numpy ufuncs in zelk._core (evaluate,
evaluate_node, evaluate_peri, evaluate_node_peri, moid, ...; their inputs
and columns in zelk._core.KERNELS): numpy broadcasts and casts their
float64 arguments and takes out=, where= and __array_ufunc__ (Dask,
xarray). Their text columns are int64 codes that zelk._core.texts turns
into str; the functions of this package read the arguments (planet
names, units, masks), give the texts and the forms of results.

Warnings
--------
CatalogWarning
    a catalog row read_catalog skipped, or a file that ended early

Attributes
----------
__version__
    the version of zelk, the same as zelk-table --version gives
PLANETS
    the eight planets as a dict of read-only numpy arrays, one element
    per planet in order of distance from the Sun
    (pandas.DataFrame(zelk.PLANETS) is the table)::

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

Units
-----
au, degrees, millions of years; velocities in units of the planet's
orbital speed; radii and b-plane lengths in planetary radii (the
planet's radius_km, the calculator's unit of "sigma col."); masses in
solar masses.
"""
import os
import warnings

import numpy as np

from . import _arguments, _core, _maps, _threads
from ._arguments import Form

__version__ = _core.__version__

__all__ = ["evaluate", "moid", "collision_probability", "mutual_inclination", "argument_of_perihelion", "encounter_case",
           "encounter_velocity", "post_encounter", "valsecchi_circle", "approach_bplane", "map_raster", "MapRaster", "read_catalog",
           "CatalogWarning", "PLANETS", "__version__"]



class CatalogWarning(UserWarning):
    """A catalog row zelk.read_catalog could not read and skipped ("FILE:LINE: what is wrong"), a file that ends
    before its end or is in doubt (a compressed file cut short or damaged, a JSON text broken off) whose rows read
    are kept, or a catalog without one orbit. warnings.simplefilter("error", zelk.CatalogWarning) makes them
    errors."""


CatalogWarning.__module__ = "zelk"


def _row_message(file, line, problem):
    return f"{file}: {problem}" if line == 0 else f"{file}:{line}: {problem}"


def read_catalog(path, format=None, *, strict=False, chunksize=None):
    """read_catalog(path, format=None, *, strict=False, chunksize=None) -> dict of numpy arrays

    A catalog of orbits as numpy arrays, read by zelk-table's own readers.

    Reads the catalogs astronomers download, as they come, with the C++
    readers of zelk-table: CSV or TSV with a header row (a JPL small-body
    database export, JPL Horizons' element tables, or a table of your own),
    the Minor Planet Center's fixed-width formats for minor planets
    (MPCORB.DAT, NEA.txt, Distant.txt) and comets (CometEls.txt), JPL's
    small-body query answers in JSON, each also gzip-compressed (recognised
    by its first bytes, whatever the file's name). The format is told from
    the content unless format names it. The rows are collected in C++ with
    the interpreter's lock released (a Python object only for each name),
    in memory that follows the file's size, and handed over as arrays,
    ready for zelk.evaluate:

        c = zelk.read_catalog("MPCORB.DAT.gz")
        r = zelk.evaluate("earth", c["a"], c["e"], c["i"], node=c["node"])

    What each format gives:
      CSV, TSV   the name from full_name (else pdes, name, targetname),
                 trimmed; a, or q with a = q/(1 - e); e; i (or incl); the
                 node from om (or node, Omega); the argument of perihelion
                 from w (or peri, argperi): JPL's and Horizons' column
                 names, in any order and any case (Q beside q is Horizons'
                 aphelion distance, and ignored)
      JSON       JPL's small-body query answer, {"fields": [...], "data":
                 [[...], ...]}: the fields name the columns as in CSV
      MPCORB     the readable designation ("(433) Eros"), else the packed
                 one; e, i, node and peri to the J2000 ecliptic; a, or from
                 the mean daily motion where the a field is blank (an orbit
                 too large for it); the header before the line of dashes is
                 skipped
      CometEls   the designation and name; a = q/(1 - e), NaN where e >= 1

    Parameters
    ----------
    path    the file: str, bytes or os.PathLike.
    format  None (default): told from the content; or "csv", "tsv",
            "mpcorb", "cometels" or "json" (any case).
    strict  False (default): rows that cannot be read are skipped, each
            with a CatalogWarning; True: ValueError at the first (and at a
            file that ends before its end).
    chunksize  None (default): the whole file at once; a whole number N
            of 1 or more: an iterator of results of at most N rows each,
            in the file's order, as pandas.read_csv's chunksize (the file
            is read on a thread of its own while you work on a chunk, at
            most two chunks ahead in memory, whatever the file's size).

    Returns
    -------
    A dict of numpy arrays, one element per row read, in the file's order:

    name  object   name or designation, a str; "" where the catalog has
                   none (bytes that are not UTF-8 read as U+FFFD, as
                   bytes.decode("utf-8", "replace") reads them);
                   .astype(str) gives a fixed-width unicode array
    a     float64  semimajor axis, au: the catalog's, or q/(1 - e), or from
                   the mean motion; NaN for an orbit given by q that is no
                   ellipse (e >= 1), which zelk.evaluate rejects with the
                   calculator's message "e must be 0 < e < 1"
    e     float64  eccentricity
    i     float64  inclination, degrees: the catalog's own, to the J2000
                   ecliptic where the catalog gives a node
    node  float64  longitude of the ascending node, degrees, J2000 ecliptic;
                   NaN where the catalog has none
    peri  float64  argument of perihelion, degrees, from the node on the
                   ecliptic; NaN where the catalog has none
    line  int64    the line of the file each row begins on, 1-based: where
                   to look, and what the warnings of skipped rows name

    With chunksize=N: an iterator of such dicts, each of at most N rows
    (the last may be shorter; no chunk is empty but for a file without a
    row read), whose rows together are those of the whole read:

        for c in zelk.read_catalog("MPCORB.DAT.gz", chunksize=100_000):
            r = zelk.evaluate("earth", c["a"], c["e"], c["i"], node=c["node"])

    i and node are to the ecliptic: pass node= to zelk.evaluate (and use
    zelk.mutual_inclination and zelk.argument_of_perihelion for the b-plane
    functions) to turn them to each planet's plane, as zelk-table does; a
    catalog without a node column has its inclinations as they are. With
    node=, evaluate gives zelk-table's values for the same file, bit for
    bit. pandas.DataFrame(zelk.read_catalog(path)) is the catalog as a
    table.

    Notes
    -----
    A row with a field that is no number, a required field empty, a wrong
    number of fields, a quote out of place (a quote inside a quoted field
    not written twice, or text after a closing quote), or a line longer
    than 1 MiB is skipped, and a CatalogWarning names it as zelk-table's
    messages do (control characters of the file written as escapes):
        catalog.csv:12: e is not a number: "0.2x"
    The first 100 such rows get a warning each, the rest one warning that
    counts them. The line column traces every row read back to the file.
    With strict=True the first such row is a ValueError with the same
    message instead. warnings.simplefilter("error", zelk.CatalogWarning)
    turns every warning into an exception, after the file is read.

    The man pages: zelk-table(1).

    Raises
    ------
    OSError (FileNotFoundError, PermissionError, IsADirectoryError...),
    with the path as its filename, for a file that cannot be opened or read.
    ValueError for a header the reader refuses, with the reader's words
    ("catalog.csv:1: the header has no column "a" (nor "q")"), a delimited
    file without a header row, a file that is no catalog (UTF-16 text,
    binary or compressed data, a web page, MPCORB lines cut short: the
    message says which), a format that is not one of the five, and with
    strict=True the first row that cannot be read.
    A compressed file cut short or damaged, or a JSON text broken off,
    keeps the rows before the break and warns (CatalogWarning) that the
    rest is missing or in doubt (ValueError with strict=True). A quote
    left open in a CSV file breaks its row only: the lines it took are
    read again as rows. A catalog read to its end without one orbit warns
    why (no row, or none that can be read).
    KeyboardInterrupt (Ctrl-C) ends a long read.
    MemoryError, naming the file and counselling chunksize=, when the
    whole-file form's rows (about 180 bytes a row read, with its name
    twice over) would take more than half of this machine's memory: the
    read stops there, before memory runs out. chunksize= has no such
    limit. With chunksize=, the errors of the file itself (no such file, a
    format that is not one of the five) are raised by read_catalog, those
    of its content where the iteration meets them, and the warnings with
    the chunk they are met in (those of the end after the last chunk).

    See Also
    --------
    zelk.evaluate
    zelk.CatalogWarning
    """
    given = os.fspath(path)
    shown = os.fsdecode(given)
    encoded = os.fsencode(given)
    if b"\0" in encoded:
        raise ValueError("path: contains a null byte")
    if chunksize is not None:
        if isinstance(chunksize, (bool, np.bool_)) or not hasattr(chunksize, "__index__") or \
                not 1 <= chunksize.__index__() <= 2 ** 62:
            raise ValueError(f"chunksize: expected a whole number of rows, 1 or more (or None: the whole file), got "
                             f"{chunksize!r}")
        stream = _core.catalog_chunks(given, encoded, shown, format, bool(strict), chunksize.__index__())
        return _catalog_chunks(stream, given, shown, bool(strict))
    limit = int(_arguments.physical_memory_bytes() // 2) if np.isfinite(_arguments.physical_memory_bytes()) else 0
    names, elements, lines, unread, unread_count, end, message = \
        _core.read_catalog_rows(given, encoded, shown, format, bool(strict), limit)
    _catalog_problems(shown, strict, unread, unread_count, 0, 3)
    _catalog_end(end, message, strict, 3)
    return _catalog_columns(names, elements, lines)


def _catalog_problems(shown, strict, unread, unread_count, warned, stacklevel):
    """Warns of the rows skipped (the first 100 in all, those after them
    counted), or raises at the first with strict=True; the count warned of."""
    if strict and unread_count > 0:
        raise ValueError(_row_message(shown, *unread[0]))
    for line, problem in unread:
        warnings.warn(_row_message(shown, line, problem), CatalogWarning, stacklevel=stacklevel)
    if unread_count > len(unread):
        warnings.warn(f"{shown}: {unread_count - len(unread)} more rows cannot be read and are skipped (strict=True "
                      "stops at the first)", CatalogWarning, stacklevel=stacklevel)
    return warned + unread_count


def _catalog_end(end, message, strict, stacklevel):
    if end == "unusable" or (end == "rows_lost" and strict):
        raise ValueError(message)
    # A catalog not whole or not sound, or without an orbit: warned last.
    if end in ("rows_lost", "no_orbit"):
        warnings.warn(message, CatalogWarning, stacklevel=stacklevel)


def _catalog_columns(names, elements, lines):
    columns = {"name": np.array(names, dtype=object) if names else np.empty(0, dtype=object)}
    for n, key in enumerate(("a", "e", "i", "node", "peri")):
        columns[key] = np.array(elements[:, n])
    columns["line"] = lines
    return columns


def _catalog_chunks(stream, given, shown, strict):
    """The chunks of read_catalog(chunksize=): the rows of each hand-over,
    none empty but the one of a file without a row read."""
    given_any = False
    while True:
        names, elements, lines, unread, unread_count, last, end, message = \
            _core.catalog_chunk(stream, given, shown, strict)
        _catalog_problems(shown, strict, unread, unread_count, 0, 3)
        if last and end == "unusable":
            raise ValueError(message)
        if len(lines) or (last and not given_any):
            given_any = True
            yield _catalog_columns(names, elements, lines)
        if last:
            _catalog_end(end, message, strict, 3)
            return


MapRaster = _maps.MapRaster
MapRaster.__module__ = "zelk"
_maps.Circle.__module__ = "zelk"


def map_raster(planet, *, quantity=None, inc=None, a_range=None, e_range=None, linear_a=False, ai=None,
               i_range=None, bplane=None, case=None, approach=None, approach_row=None, xi_range=None,
               zeta_range=None, resonances=None, cells=None):
    """map_raster(planet, *, quantity=None, ...) -> zelk.MapRaster

    One of zelk-map's maps as numpy arrays, to draw in your own style.

    The map zelk-map draws, evaluated by zelk-map's own code: the value of
    every cell (the calculator's double, bit for bit the number zelk-map's
    --data file writes), its outcome, the axes, and the lines zelk-map draws
    over the cells as arrays of points. The keywords are zelk-map's options
    (--a-range is a_range=, --bplane A,E,I is bplane=(a, e, i)), with the
    same defaults and limits; which of ai=, bplane= and approach= is given
    chooses the map:

      (a, e) map     inc=, a_range=, e_range=, linear_a=
      (a, i) map     ai= (the eccentricity), a_range=, i_range=, linear_a=
      b-plane map    bplane=(a, e, i), case=, xi_range=, zeta_range=,
                     resonances=
      approach map   approach= (a file of states), approach_row=,
                     xi_range=, zeta_range=, resonances=

    The b-plane of Apophis-like approach drawn with matplotlib:

        m = zelk.map_raster("earth", approach="apophis_like_states.csv")
        plt.pcolormesh(m.x_edges, m.y_edges, m.values)
        plt.fill(*m.collision_disc, color="0.3")
        for c in m.circles:
            plt.plot(c.x, c.y, "w", lw=0.6)

    Parameters
    ----------
    planet       a planet number 1 to 8 or a name (Mercury ... Neptune).
    quantity     what the cells show, zelk-map's --quantity: on the maps of
                 orbits t_col (the default), t_ejec, t_ejec_miss (log10 of
                 the mean times, Myr), tisserand, u, gamma_max (degrees); on
                 the b-plane maps period_ratio (the default), a_after (au),
                 e_after, i_after, theta_after (degrees).
    inc          (a, e) map: inclination to the planet's plane, degrees,
                 0 < i < 180 (default 10).
    a_range      (A1, A2) au, 0 < A1 < A2, or "A1:A2" (default: the orbits
                 crossing the planet's circle, e up to 0.9 on the (a, e)
                 map, at ai= on the (a, i) map).
    e_range      (a, e) map: (E1, E2), 0 <= E1 < E2 <= 1 (default 0:1).
    linear_a     True: cells equal in a (default: equal in log10 a).
    ai           the (a, i) map at this eccentricity, 0 < e < 1.
    i_range      (a, i) map: (I1, I2) degrees, 0 <= I1 < I2 <= 180
                 (default 0:90).
    bplane       the b-plane map of the orbit (a au, e, i degrees to the
                 planet's plane), met in case= ("asc-post", "asc-pre",
                 "desc-post" or "desc-pre"; required with bplane=).
    approach     the b-plane map of a real approach: a file of states
                 (str or os.PathLike) as zelk-map --approach reads it;
                 approach_row= names its row when the file has several.
    xi_range, zeta_range
                 b-plane maps: (R1, R2) planetary radii, R1 < R2 (default
                 40 collision radii each way); one side at most 100 times
                 the other.
    resonances   b-plane maps: the circles k:h with k, h up to N, 1 to 20
                 (default 8).
    cells        (N, M) cells along x and y, each 2 to 4000 (default
                 (600, 450); b-plane maps (450, 450)).

    Returns
    -------
    zelk.MapRaster, a frozen dataclass of numpy arrays:

    kind          "ae", "ai", "bplane" or "approach"
    x, y          the cells' centres, where each is evaluated (a in au,
                  e, i in degrees; xi, zeta in planetary radii)
    x_edges, y_edges
                  the cells' edges, one more each (for pcolormesh; on a
                  logarithmic a axis equal steps of log10 a)
    x_name, y_name, value_name
                  the --data file's column names ("a_au", "e",
                  "log10_t_col_myr", "xi_rp", "period_ratio", ...)
    values        float64, shape (len(y), len(x)): row j at y[j]; NaN
                  where the outcome has no value
    outcome       str array of the same shape: "ok" (or "bound" on a
                  b-plane) where there is a value, else why not
                  ("impossible", "collision", "unbound", ...), the
                  --data file's outcome column
    outcomes      the outcomes the kind can have, the valued one first
    perihelion, aphelion, planet_a
                  maps of orbits: the lines q = a_p, Q = a_p and a = a_p as
                  (x, y) arrays; None where the line misses the map
    tisserand_3   maps of orbits: the Tisserand parameter = 3 contour, a
                  list of segments (x, y) of two points each, interpolated
                  between the cells' centres as zelk-map draws it
    collision_radius, collision_disc
                  b-plane maps: the collision radius (planetary radii) and
                  its disc's edge as (x, y); None on maps of orbits
    circles       b-plane maps: the Valsecchi circles zelk-map draws, each
                  a zelk Circle (k, h, line, centre_zeta, radius, x, y)
    approach_name approach map: the name of the approach drawn

    MapRaster.to_frame() gives the cells as a pandas DataFrame with the
    --data file's first four columns, in its order.

    Notes
    -----
    The map is evaluated in C++ over ZELK_THREADS threads (default one per
    processor) with the interpreter's lock released. A map without a value in
    any cell warns (UserWarning) as zelk-map does, saying what the cells
    are instead and which ranges would show values; rows of a file of
    states that are skipped warn with the reader's words.

    Raises
    ------
    ValueError naming the keyword at fault and saying what it takes, as
    zelk-map's messages do ("a_range: expected (A1, A2) in au with
    0 < A1 < A2, got (2, 1)"), also for a keyword of another kind of map, an
    orbit without a b-plane (and why), and a file of states without the
    approach asked for. OSError for a file of states that cannot be read is
    reported as ValueError with the reader's words.

    See Also
    --------
    zelk-map(1), zelk.post_encounter, zelk.valsecchi_circle
    """
    return _maps.map_raster(planet, quantity=quantity, inc=inc, a_range=a_range, e_range=e_range, linear_a=linear_a,
                            ai=ai, i_range=i_range, bplane=bplane, case=case, approach=approach,
                            approach_row=approach_row, xi_range=xi_range, zeta_range=zeta_range,
                            resonances=resonances, cells=cells)


def _planet_table():
    """The eight planets as a dict of read-only arrays."""
    rows = _core.planets()
    table = {}
    for n, (name, dtype) in enumerate([("number", np.int32), ("name", None), ("a_au", np.float64),
                                       ("mass", np.float64), ("radius_km", np.float64), ("inc_deg", np.float64),
                                       ("node_deg", np.float64)]):
        column = np.array([row[n] for row in rows], dtype=dtype)
        column.setflags(write=False)
        table[name] = column
    return table


PLANETS = _planet_table()

_RESULT_FORMS = ("dict", "frame", "qtable")

# Bytes an element takes in its column, at most: a text's code and its
# reference in the object array.
_CELL_BYTES = {"number": 8, "planet": 4, "flag": 1, "text": 16}
_DTYPES = {"number": np.float64, "planet": np.int32, "flag": np.bool_, "text": np.int64}


def _run(kernel, function, given, threaded=False, result="dict"):
    """The columns of kernel `kernel` for the arguments `given` ((name,
    value) in the kernel's order), in the form `result` asks for."""
    if result not in _RESULT_FORMS:
        raise ValueError(f"result: expected 'dict', 'frame' or 'qtable', got {result!r}")
    description = _core.KERNELS[kernel]
    form = Form(given)
    inputs = description["inputs"]
    arrays = [_arguments.argument(name, measure, value, size)
              for (name, value), (_, measure, size) in zip(given, inputs)]
    core_sizes = [size for _, _, size in inputs]
    shape, size = _arguments.broadcast(list(zip((name for name, _ in given), arrays)), core_sizes)
    columns = description["columns"]
    _arguments.check_memory(function, size, sum(_CELL_BYTES[c[2]] for c in columns))
    parts = _threads.parts(size) if threaded else 1
    groups = description["groups"]
    if not any(groups):
        # One array per column, each its own.
        outputs = tuple(np.empty(shape, _DTYPES[c[2]]) for c in columns)
        _threads.run(getattr(_core, kernel), arrays, core_sizes, outputs, shape, parts)
        values = outputs
    else:
        # More columns than a ufunc's operands: one block per column type,
        # the columns along its last axis; each column copied out whole.
        kinds = {c[3]: c[2] for c in columns}
        blocks = [np.empty((groups[g],) + shape, _DTYPES[kinds[g]]) for g in range(len(groups))]
        outputs = tuple(np.moveaxis(block, 0, -1) for block in blocks)
        _threads.run(getattr(_core, kernel), arrays, core_sizes, outputs, shape, parts)
        values = [np.array(blocks[c[3]][c[4]]) for c in columns]
    named = {}
    for (name, unit, kind, _, _), column in zip(columns, values):
        named[name] = _core.texts(column) if kind == "text" else column
    if result == "dict":
        return {name: form.value(column, name) for name, column in named.items()}
    return _table(named, columns, form, result)


def _table(named, columns, form, result):
    """A pandas DataFrame or an astropy QTable of one-dimensional columns."""
    first = next(iter(named.values()))
    if first.ndim > 1:
        raise ValueError(f"result: a {'DataFrame' if result == 'frame' else 'QTable'} holds one row per element "
                         f"of a one-dimensional result, got shape {first.shape}; ravel the arguments first")
    named = {name: np.atleast_1d(column) for name, column in named.items()}
    if result == "frame":
        import pandas
        return pandas.DataFrame(named, index=form.index if form.index is not None
                                and len(form.index) == len(first.reshape(-1)) else None)
    from astropy import units
    from astropy.table import QTable
    table = QTable()
    for name, unit, _, _, _ in columns:
        values = named[name]
        try:
            table[name] = values * units.Unit(unit) if unit else values
        except ValueError:  # a unit astropy has not: planetary radii, the planet's orbital speed
            table[name] = values
            table[name].description = unit
    return table


def evaluate(planet, a, e, i, node=None, peri=None, *, result="dict"):
    """evaluate(planet, a, e, i, node=None, peri=None, *, result='dict') -> dict

    Close encounters of small bodies with a planet, for arrays of orbits.

    Evaluates, for every orbit, Opik's (1951) theory of close encounters with
    a planet on a circular orbit and, where one encounter can unbind the
    orbit, the mean time to ejection after Valsecchi et al. (2000). It runs
    the C++ code of the calculator zelk and of zelk-table, built with the
    same flags: every number is the calculator's double for the same planet
    and orbit, bit for bit, and the rules are the calculator's (its element
    checks, its single-precision thresholds, its messages).

    The arguments broadcast together like those of a numpy ufunc, and the
    result takes their form (Returns below). The interpreter's lock is
    released while the orbits are evaluated, so threads can share the work.
    With node and peri (the columns of the real geometry: the MOID takes
    most of the time), a large array is split over threads by evaluate
    itself: the environment variable ZELK_THREADS of them (a whole number
    from 1 to 256), or one per processor when it is unset; each thread takes
    at least 256 orbits. The result is the same, bit for bit, whatever the
    number of threads.

    Parameters
    ----------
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

    Returns
    -------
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
    result= (keyword only) chooses another form of the same columns:
      - "dict" (the default): the dict above;
      - "frame": a pandas DataFrame, one row per orbit, the columns in
        the same order (a Series argument's index kept); the result must
        be one-dimensional (one orbit is one row);
      - "qtable": an astropy QTable, the columns with a unit astropy knows
        (au, deg, Myr, km/s) as Quantity columns, the others plain, their
        unit (planetary radii, the planet's orbital speed) in the column's
        description.
    moid, encounter_velocity, post_encounter and approach_bplane take it
    too.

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

    Notes
    -----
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

    The man pages: zelk(1), zelk-table(1).

    Raises
    ------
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

    Examples
    --------
    >>> r = zelk.evaluate("jupiter", 4.0, 0.5, 10.0)
    >>> r["outcome"], r["t_ejec_myr"]
    ('ok', 1.4442572476209854)
    >>> r = zelk.evaluate(np.arange(1, 9), 1.33, 0.26, 1.09)   # every planet
    >>> cat = pandas.read_csv("comets.csv").query("e < 1")     # labels kept
    >>> df = pandas.DataFrame(zelk.evaluate(5, cat.a, cat.e, cat.i))
    >>> df.insert(0, "name", cat.name)                          # aligned

    References
    ----------
    Opik, E. J. (1951), "Collision probabilities with the planets and the
    distribution of interplanetary matter", Proc. R. Irish Acad. 54A, 165.
    Valsecchi, G. B., et al. (2000), the ejection probability per revolution
    as the calculator evaluates it.

    See Also
    --------
    zelk.mutual_inclination
    zelk.PLANETS
    """
    kernel = "evaluate" + ("_node" if node is not None else "") + ("_peri" if peri is not None else "")
    given = [("planet", planet), ("a", a), ("e", e), ("i", i)]
    given += [("node", node)] if node is not None else []
    given += [("peri", peri)] if peri is not None else []
    return _run(kernel, "evaluate", given, threaded=node is not None and peri is not None, result=result)


def moid(a1, e1, i1, node1, peri1, a2, e2, i2, node2, peri2, *, result="dict"):
    """moid(a1, e1, i1, node1, peri1, a2, e2, i2, node2, peri2, *, result='dict') -> dict

    The minimum orbit intersection distance (MOID) of two orbits about the Sun,
    and the points of the two orbits where it is reached.

    The least distance between a point of one Keplerian ellipse and a point
    of the other: how close two bodies on these orbits can come, whatever
    their phases. Every stationary point of the distance comes from the
    real roots of a trigonometric polynomial of degree 8 (Kholshevnikov &
    Vassiliev 1999; Baluev & Mikryukov 2019), each refined by Newton's
    method on the distance itself; a root count certifies that none is
    missed. It holds for every pair of ellipses: near-circular, coplanar,
    retrograde, very eccentric (e up to just below 1), with several local
    minima. This runs the C++ code of zelk-table's moid_au column: for an
    orbit against a planet's mean orbit (Standish's J2000 elements, as in
    the first example below) every number is zelk-table's double, bit for
    bit.

    The arguments broadcast together like those of a numpy ufunc (a catalog
    against one orbit: arrays for the first, scalars for the second), and
    the result takes their form as evaluate's does (Returns there): numpy
    scalars for scalar arguments, arrays of the broadcast shape otherwise,
    pandas Series with the index for Series arguments. The interpreter's
    lock is released while the pairs are evaluated, and a large array is
    split over threads: the environment variable ZELK_THREADS of them (a
    whole number from 1 to 256), or one per processor when it is unset;
    each thread takes at least 256 pairs. The result is the same, bit for
    bit, whatever the number of threads.

    Parameters
    ----------
    a1, a2        semimajor axes, au (> 0).
    e1, e2        eccentricities, 0 <= e < 1 (a circle is an ellipse here).
    i1, i2        inclinations, degrees.
    node1, node2  longitudes of the ascending nodes, degrees.
    peri1, peri2  arguments of perihelion from the ascending node, degrees.
    The angles of both orbits are to one plane and equinox, whichever
    (J2000 ecliptic ones for a planet's orbit below); any finite angle is
    taken as the rotation it names (i outside 0..180 degrees too).
    Quantities with units (astropy) are converted: a to au, angles to
    degrees, e to a plain number.

    Returns
    -------
    A dict, in the form of the arguments (numpy scalars for scalars):

    moid_au            float64  the MOID, au
    true_anomaly1_deg  float64  true anomaly of the closest point of the
                                first orbit, degrees, 0..360
    true_anomaly2_deg  float64  true anomaly of the closest point of the
                                second orbit, degrees, 0..360
    message            str      "" for a pair of ellipses; otherwise why
                                the first faulty element makes no ellipse
                                (the first orbit's before the second's):
                                "a1 must be > 0", "e2 must be 0 <= e2 < 1",
                                "i1 is not a finite number" (a, e, node,
                                peri likewise), or for ellipses too large
                                for doubles (a above about 1e150 au) "the
                                orbits' distances overflow a double: ...";
                                the numbers are NaN there

    The distance does not depend on which orbit comes first, beyond
    rounding (some 1e-16 of the orbits' size); the anomalies follow the
    orbits. Where two minima are equally deep (one orbit twice, or two
    circles in one plane) either point may be given.

    Raises
    ------
    ValueError, naming the argument, for an argument that is not numbers, a
    masked element, shapes that do not broadcast, and a ZELK_THREADS that is
    not a thread count. TypeError for a quantity of the wrong kind.
    MemoryError when the result would not fit in memory. An element out of
    range is no error: its pair's message says what is wrong.

    Examples
    --------
    An orbit of the kind of Apophis against the Earth-Moon barycentre's
    mean orbit (Standish: a 1.00000261 au, e 0.01671123, I 0, node 0,
    argument of perihelion 102.93768193 degrees), zelk-table's moid_au for
    that orbit against the Earth:
    >>> r = zelk.moid(0.9224, 0.1912, 3.34, 204.04, 126.65,
    ...               1.00000261, 0.01671123, 0.0, 0.0, 102.93768193)
    >>> r["moid_au"], r["true_anomaly1_deg"], r["true_anomaly2_deg"]
    (6.547405222370894e-05, 233.41136855801398, 101.16360044550596)

    Two circles in one plane, and a pair whose first orbit is none:
    >>> zelk.moid(1.0, 0.0, 0.0, 0.0, 0.0, 1.5, 0.0, 0.0, 70.0, 10.0)["moid_au"]
    0.4999999999999998
    >>> zelk.moid([1.0, -1.0], 0.1, 5.0, 0.0, 0.0, 1.5, 0.2, 3.0, 10.0, 20.0)["message"]
    array(['', 'a1 must be > 0'], dtype=object)

    References
    ----------
    Kholshevnikov, K. V., Vassiliev, N. N. (1999), "On the distance function
    between two Keplerian elliptic orbits", Celest. Mech. Dyn. Astr. 75, 75.
    Baluev, R. V., Mikryukov, D. V. (2019), "Fast error-controlling MOID
    computation for confocal elliptic orbits", Astronomy and Computing 27,
    11.

    See Also
    --------
    zelk.evaluate
        node=, peri=: moid_au and v_inf_kms against the planet's own orbit

    Notes
    -----
    The man pages: zelk-table(1).
    """
    given = [("a1", a1), ("e1", e1), ("i1", i1), ("node1", node1), ("peri1", peri1),
             ("a2", a2), ("e2", e2), ("i2", i2), ("node2", node2), ("peri2", peri2)]
    return _run("moid", "moid", given, threaded=True, result=result)


def collision_probability(a1, e1, i1, a2, e2, i2, radius_km=1.0, *, bins=None, result="dict"):
    """collision_probability(a1, e1, i1, a2, e2, i2, radius_km=1.0, *, bins=None, result='dict') -> dict

    The intrinsic collision probability of two orbits whose nodes and
    perihelia precess uniformly and independently, and the speeds of their
    impacts.

    Two bodies of radii R1 and R2 on the two orbits collide at the rate
    p_i_km2yr * (R1 + R2)**2 collisions a year (R in km), without
    gravitational focusing: the convention of Farinella & Davis (1992) and
    Bottke et al. (1994). The probability is Kessler's (1981) spatial
    densities of the two precessing orbits integrated over the volume both
    reach, times the mean relative speed at each point (Dell'Oro &
    Paolicchi 1998); zelk-table --collision gives the same against each
    planet's real orbit. The formulas, their checks against a Monte Carlo
    and against published values: the documentation site, "Collision
    probability on real orbits".

    Parameters
    ----------
    a1, e1, i1, a2, e2, i2 : float or array_like
        The two orbits: semimajor axes (au), eccentricities (0 <= e < 1)
        and inclinations (degrees, 0 to 180) to one reference plane. They
        broadcast together like the arguments of a numpy ufunc.
    radius_km : float or array_like, optional
        The collision radius over which the value of a singular pair is
        smoothed (km, > 0; default 1 km): orbits that share a perihelion or
        aphelion distance (tangent) or a largest latitude (equal
        inclinations, coplanar) have an infinite P_i, which then depends on
        that radius; the flags tangent and coplanar say where it did.
    bins : array_like, optional
        Increasing bin edges of the impact speed, km/s. With them the result
        also holds "histogram", the rate-weighted distribution of the impact
        speeds summed over all the pairs (km^-2 yr^-1 per bin), and
        "outside", the part of the pairs' summed P_i outside every bin.

    Returns
    -------
    dict
        p_i_km2yr   float64  intrinsic collision probability, km^-2 yr^-1
                             (0 for orbits that never come to the same
                             distance from the Sun)
        v_mean_kms  float64  mean impact speed at infinity, weighted by
                             the collision rate, km/s
        v_rms_kms   float64  its root mean square, km/s
        meeting     str      "meet", "cannot_meet" (no common distance),
                             "comoving" (the same circle in the same
                             plane: no random encounters), "" for a pair
                             that is no orbit
        tangent     bool     the value was smoothed over radius_km at a
                             shared perihelion or aphelion distance
        coplanar    bool     the same at a shared largest latitude
        message     str      why a pair is no orbit ("a1 must be a finite
                             number > 0", ...), "" otherwise
        Scalar arguments give scalars, arrays arrays of the broadcast shape,
        as zelk.evaluate's do; result="frame" a pandas DataFrame, "qtable"
        an astropy QTable with units.

    Examples
    --------
    >>> r = zelk.collision_probability(2.75, 0.2727, 15.8, 2.5, 0.1, 5.0)
    >>> r["meeting"], r["p_i_km2yr"] > 0
    ('meet', True)
    """
    given = [("a1", a1), ("e1", e1), ("i1", i1), ("a2", a2), ("e2", e2), ("i2", i2), ("radius_km", radius_km)]
    if bins is not None and result != "dict":
        raise ValueError('bins: the histogram comes with result="dict" only')
    columns = _run("collision_probability", "collision_probability", given, threaded=True, result=result)
    if bins is None:
        return columns
    edges = np.asarray(bins, dtype=float)
    if edges.ndim != 1 or edges.size < 2 or not np.all(np.diff(edges) > 0):
        raise ValueError("bins: expected two or more increasing speeds in km/s")
    measures = ("au", "", "deg", "au", "", "deg")
    elements = np.broadcast_arrays(*[_arguments.argument(name, measure, value)
                                     for (name, value), measure in zip(given, measures)])
    pairs = np.ascontiguousarray(np.stack([x.ravel() for x in elements], axis=1))
    radius = _arguments.argument("radius_km", "km", radius_km)
    if radius.size != 1:
        raise ValueError("radius_km: one radius with bins=")
    rates, outside = _core.impact_speed_histogram(pairs, float(radius.ravel()[0]), edges)
    columns = dict(columns)
    columns["histogram"] = rates
    columns["outside"] = outside
    return columns


def mutual_inclination(planet, i, node):
    """mutual_inclination(planet, i, node) -> numpy float64 or array

    A body's inclination to a planet's orbital plane, from its inclination and
    node on the J2000 ecliptic.

    Catalogs (the Minor Planet Center's, JPL's) give the inclination and the
    node to the J2000 ecliptic; the encounter model wants the inclination to
    the planet's own orbital plane. The two differ by up to 7 degrees
    (Mercury), and the model's times scale roughly as 1/sin i, so the
    conversion matters most at low inclinations. zelk.evaluate(..., node=)
    converts with this same function.

    The planets' planes are their mean planes at J2000 (zelk.PLANETS:
    inc_deg, node_deg), from Standish, E. M., "Keplerian Elements for
    Approximate Positions of the Major Planets" (JPL Solar System Dynamics),
    Table 1. The angle between the two orbits' normals
    n = (sin i sin node, -sin i cos node, cos i) is atan2(|n x n_p|, n . n_p),
    accurate near 0 and 180 degrees. For the Earth, whose plane is the
    ecliptic, the result is i itself, to the bit, whatever the node.

    Parameters
    ----------
    planet  planet number 1 to 8 or a name in any case, or an array of them
    i       the body's inclination to the J2000 ecliptic, degrees, 0..180
            (both ends included: an orbit in the ecliptic has a plane)
    node    the body's longitude of the ascending node, J2000 ecliptic and
            equinox, degrees
    The three broadcast together like the arguments of a numpy ufunc; angles
    with units (astropy) are converted to degrees.

    Returns
    -------
    The inclination to the planet's plane, degrees, 0 to 180. NaN where i is
    outside 0..180 degrees (a catalog's 720 is no inclination; zelk-table
    rejects such a row with "i must be 0 <= i <= 180 to the ecliptic"), and
    where i or node is not a finite number (for the Earth only i counts).
    A numpy float64 for scalar arguments, otherwise an array of the
    broadcast shape (a pandas Series named "i", with the index, for Series
    arguments: zelk.evaluate's Returns).

    Raises
    ------
    ValueError, naming the argument, as for zelk.evaluate; TypeError for a
    quantity that is not an angle.

    Examples
    --------
    >>> zelk.mutual_inclination("jupiter", 10.0, 80.0)
    8.78972870189898
    >>> zelk.mutual_inclination(3, 720.0, 0.0)     # no inclination
    nan
    """
    return _run("mutual_inclination", "mutual_inclination", [("planet", planet), ("i", i), ("node", node)])["i"]


def argument_of_perihelion(planet, i, node, peri):
    """argument_of_perihelion(planet, i, node, peri) -> numpy float64 or array

    A body's argument of perihelion from its ascending node on a planet's
    orbital plane, from its inclination, node and argument of perihelion on the
    J2000 ecliptic.

    Catalogs give the argument of perihelion (omega) from the ascending node
    on the J2000 ecliptic; where an orbit meets a planet (encounter_case)
    depends on omega from the node on the planet's own plane. This is the
    conversion zelk-table makes for its case, theta_deg and phi_deg columns.
    The angle runs from the ascending node on the planet's plane (where the
    body rises through it along the planet's orbital angular momentum) to
    the perihelion, in the direction of motion. The planes are those of
    zelk.PLANETS (Standish's mean J2000 planes); for the Earth, whose plane
    is the ecliptic, the result is peri itself, to the bit.

    Parameters
    ----------
    planet  planet number 1 to 8 or a name in any case, or an array of them
    i       the body's inclination to the J2000 ecliptic, degrees, 0..180
    node    its longitude of the ascending node, J2000 ecliptic and equinox,
            degrees
    peri    its argument of perihelion from that node, degrees
    The four broadcast together like the arguments of a numpy ufunc; angles
    with units (astropy) are converted to degrees.

    Returns
    -------
    The argument of perihelion from the node on the planet's plane, degrees,
    0 to 360; NaN where the orbit lies in the planet's plane (it has no node
    there), where i is outside 0..180 degrees, or where a value is not a
    finite number (the Earth excepted, as for mutual_inclination). A numpy
    float64 for scalar arguments, otherwise an array of the broadcast shape
    (a pandas Series named "omega", with the index, for Series arguments:
    zelk.evaluate's Returns).

    Raises
    ------
    ValueError, naming the argument, as for zelk.evaluate; TypeError for a
    quantity that is not an angle.

    Examples
    --------
    >>> c = zelk.read_catalog("MPCORB.DAT")
    >>> omega = zelk.argument_of_perihelion("mars", c["i"], c["node"], c["peri"])
    >>> case = zelk.encounter_case("mars", c["a"], c["e"], omega)

    See Also
    --------
    zelk.mutual_inclination
    zelk.encounter_case
    """
    given = [("planet", planet), ("i", i), ("node", node), ("peri", peri)]
    return _run("argument_of_perihelion", "argument_of_perihelion", given)["omega"]


def encounter_case(planet, a, e, omega):
    """encounter_case(planet, a, e, omega) -> str or numpy array of str

    Where orbits meet a planet: at the ascending or the descending node, after
    or before perihelion.

    Opik's theory moves the planet onto the body's path at one of the two
    nodes of its orbit on the planet's plane; the encounter is taken at the
    node nearer the planet's distance a_p from the Sun (at equal distances,
    the ascending one). With the semilatus rectum p = a (1 - e^2), the
    ascending node lies at p / (1 + e cos omega) from the Sun and the
    descending one at p / (1 - e cos omega). The case is "post" when the
    body is moving away from the Sun there (after perihelion), "pre"
    otherwise, a node at perihelion or aphelion reading as pre. The case
    fixes the signs of the encounter velocity's radial and normal components
    (zelk.encounter_velocity). This is the case column of zelk-table, from
    the same C++ code.

    Why the planet is an argument: which node is nearer the planet's orbit
    depends on the planet's distance a_p, so the case is a property of the
    orbit and the planet together; a is in au, as everywhere in the module,
    and a / a_p is formed from the calculator's own a_p.

    Parameters
    ----------
    planet  planet number 1 to 8 or a name in any case, or an array of them.
    a       semimajor axis, au.
    e       eccentricity.
    omega   argument of perihelion from the ascending node on the planet's
            orbital plane, degrees. A catalog's omega is from the node on the
            J2000 ecliptic: zelk.argument_of_perihelion(planet, i, node,
            peri) turns it (for the Earth it is the same).
    The four broadcast together like the arguments of a numpy ufunc;
    quantities with units (astropy) are converted: a to au, omega to
    degrees.

    Returns
    -------
    "asc-post", "asc-pre", "desc-post" or "desc-pre"; "" where there is no
    case: a, e or omega not a finite number, a <= 0, or e outside 0 < e < 1
    (the calculator's checks). A str for scalar arguments, otherwise an
    object array of shared str of the broadcast shape (a pandas Series
    named "case", with the index, for Series arguments: zelk.evaluate's
    Returns), which encounter_velocity and post_encounter take as their
    case.

    Raises
    ------
    ValueError, naming the argument, as for zelk.evaluate; TypeError for a
    quantity of the wrong kind.

    Examples
    --------
    >>> zelk.encounter_case("earth", 0.92, 0.19, 150.0)
    'asc-pre'
    >>> c = zelk.read_catalog("MPCORB.DAT")
    >>> omega = zelk.argument_of_perihelion(5, c["i"], c["node"], c["peri"])
    >>> case = zelk.encounter_case(5, c["a"], c["e"], omega)
    >>> v = zelk.encounter_velocity(5, c["a"], c["e"],
    ...                             zelk.mutual_inclination(5, c["i"], c["node"]), case)

    References
    ----------
    Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R. (2003),
    "Resonant returns to close approaches: analytical theory", A&A 408, 1179.

    See Also
    --------
    zelk.argument_of_perihelion
    zelk.encounter_velocity

    Notes
    -----
    The man pages: zelk-table(1).
    """
    given = [("planet", planet), ("a", a), ("e", e), ("omega", omega)]
    return _run("encounter_case", "encounter_case", given)["case"]


def encounter_velocity(planet, a, e, i, case, *, result="dict"):
    """encounter_velocity(planet, a, e, i, case, *, result='dict') -> dict

    The encounter velocity of orbits meeting a planet, as a vector: the ground
    of the b-plane (the extended Opik theory).

    Opik's (1951) theory gives the size U of the body's velocity relative to
    the planet from the Tisserand parameter alone, and its components up to
    two signs: those of the radial component Ux and the normal component Uz,
    which the encounter case fixes (where on its orbit the body meets the
    planet: at the ascending or descending node, after or before
    perihelion). With them the velocity is a vector, and its direction
    (theta, phi) defines the b-plane of the encounter (Carusi, Valsecchi &
    Greenberg 1990; Valsecchi et al. 2003). This runs the C++ code of
    zelk-table's case, theta_deg and phi_deg columns and of zelk-map's
    b-plane maps: every number is the same double, bit for bit.

    The arguments broadcast together like those of a numpy ufunc, and the
    result takes their form as evaluate's does (Returns there): numpy
    scalars for scalar arguments, arrays of the broadcast shape otherwise,
    pandas Series with the index for Series arguments. The interpreter's
    lock is released while the orbits are evaluated.

    Parameters
    ----------
    planet  planet number 1 (Mercury) to 8 (Neptune), or a name in any case,
            or an array of them (the forms of zelk.evaluate).
    a       semimajor axis, au.
    e       eccentricity.
    i       inclination to the planet's orbital plane, degrees (for a
            catalog's inclination to the ecliptic: zelk.mutual_inclination).
    case    the encounter case: "asc-post", "asc-pre", "desc-post" or
            "desc-pre" (str or bytes), or an array of them, as
            zelk.encounter_case gives them. "" (what encounter_case gives
            where the elements have no case) is no case: every value NaN,
            check "no_case" (or "elements_refused" where the elements are
            refused too). Any other text is a ValueError.
    Quantities with units (astropy) are converted: a to au, i to degrees.

    Returns
    -------
    A dict, in the form of the arguments (numpy scalars for scalars):

    u      float64  U, the size of the encounter velocity, in units of the
                    planet's orbital speed: evaluate's u, the calculator's
                    "relative velocity U"
    theta  float64  angle between U and the planet's velocity, degrees,
                    0..180
    phi    float64  angle of U about the planet's velocity, from Z towards X,
                    degrees, -180..180
    ux     float64  radial component of U (X: away from the Sun), planet's
                    orbital speed
    uy     float64  component along the planet's velocity (Y)
    uz     float64  normal component (Z: along the planet's orbital angular
                    momentum)
    check  str      "defined" where the values exist, otherwise why they do
                    not (every number NaN there):
                      elements_refused       a, e or i is not a finite number
                                             or out of the calculator's ranges
                                             (a > 0, 0 < e < 1, 0 < i < 180)
                      no_case                case is "" (no encounter case)
                                             and the elements are accepted
                      no_encounter_velocity  T >= 3: no encounter
                      never_crosses          Ux^2 < 0: the orbit never reaches
                                             the planet's distance
                      in_plane               Uz = 0: i so small that the
                                             normal component underflows
                      along_planet_velocity  sin theta = 0: U along the
                                             planet's velocity, no b-plane

    U = U (sin theta sin phi, cos theta, sin theta cos phi) = (ux, uy, uz),
    the sizes agreeing with U to rounding. The check column is an object
    array of shared str, as evaluate's texts are.

    Notes
    -----
    The planet moves on a circle of radius a_p; with x = a / a_p, in units
    of its orbital speed:
        Ux = +-sqrt(Ux^2)  (+ after perihelion, "post"; - before, "pre"),
        Uy = sqrt(x (1 - e^2)) cos i - 1,
        Uz = +-sqrt(x (1 - e^2)) sin i  (+ at the ascending node),
        theta = atan2(sqrt(Ux^2 + Uz^2), Uy),  phi = atan2(Ux, Uz),
    with the calculator's own U and Ux^2 (zelk.evaluate's u and ux2). An
    orbit whose Ux^2 is below 0.001, where the calculator's method fails,
    still has a defined velocity; at Ux^2 = 0 the pre and post cases
    coincide. The b-plane is the plane through the planet normal to U; its
    axes are xi^ = (cos phi, 0, -sin phi) (xi: the local distance between
    the two orbits) and zeta^ = (cos theta sin phi, -sin theta,
    cos theta cos phi) (zeta > 0: the body arrives late and passes behind
    the planet).

    The man pages: zelk-map(1).

    Raises
    ------
    ValueError, naming the argument, for a planet or case that is not one of
    their forms, an argument that is not numbers, a masked element, and
    shapes that do not broadcast:
        case: expected 'asc-post', 'asc-pre', 'desc-post' or 'desc-pre' (or
        '' for none), or an array of them, got 'north'
    TypeError for a quantity of the wrong kind (a in degrees).
    MemoryError when the result would not fit in the machine's memory.

    Examples
    --------
    >>> v = zelk.encounter_velocity("earth", 0.92, 0.19, 3.3, "desc-post")
    >>> v["u"], v["theta"], v["phi"]
    (0.18104708200443, 109.30959609431146, 108.49727065458083)
    >>> cases = ["asc-post", "asc-pre", "desc-post", "desc-pre"]
    >>> zelk.encounter_velocity(5, 4.0, 0.5, 10.0, cases)["phi"]   # all four
    array([  69.37093589,  -69.37093589,  110.62906411, -110.62906411])

    References
    ----------
    Opik, E. J. (1951), Proc. R. Irish Acad. 54A, 165.
    Carusi, A., Valsecchi, G. B., Greenberg, R. (1990), "Planetary close
    encounters: geometry of approach and post-encounter orbital parameters",
    Celest. Mech. Dyn. Astron. 49, 111.
    Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R. (2003),
    "Resonant returns to close approaches: analytical theory", A&A 408, 1179.

    See Also
    --------
    zelk.encounter_case
    zelk.post_encounter
    zelk.valsecchi_circle
    zelk.evaluate
    """
    given = [("planet", planet), ("a", a), ("e", e), ("i", i), ("case", case)]
    return _run("encounter_velocity", "encounter_velocity", given, result=result)


def post_encounter(planet, a, e, i, case, xi, zeta, *, result="dict"):
    """post_encounter(planet, a, e, i, case, xi, zeta, *, result='dict') -> dict

    The orbit after one encounter with a planet, for points of the b-plane.

    The extended Opik theory of Carusi, Valsecchi & Greenberg (1990) and
    Valsecchi et al. (2003): the encounter is an instantaneous turn of the
    encounter velocity U by the two-body deflection angle gamma, in the
    plane of U and the impact parameter b, its size unchanged. Where the
    body crosses the b-plane (xi, zeta) fixes the turn, and so the orbit it
    leaves on and the b-plane of its next encounter. This runs the C++ code
    of zelk-map's b-plane maps: every number is the same double, bit for
    bit.

    The arguments broadcast together like those of a numpy ufunc (an orbit
    against a grid of points: xi[None, :], zeta[:, None]), and the result
    takes their form as evaluate's does (Returns there): numpy scalars for
    scalar arguments, arrays of the broadcast shape otherwise, pandas Series
    with the index for Series arguments. The interpreter's lock is released
    while they are evaluated.

    Parameters
    ----------
    planet  planet number 1 to 8 or a name in any case, or an array of them.
    a       semimajor axis before the encounter, au.
    e       eccentricity.
    i       inclination to the planet's orbital plane, degrees.
    case    the encounter case, "asc-post", "asc-pre", "desc-post" or
            "desc-pre", or an array of them (zelk.encounter_case); "" is no
            case, as in zelk.encounter_velocity (check "no_case").
    xi      the point of the b-plane: xi, the local distance between the two
            orbits, in planetary radii (the planet's radius, zelk.PLANETS
            radius_km; the unit of evaluate's collision_radius_rp, the
            calculator's "sigma col.").
    zeta    zeta, planetary radii: > 0, the body arrives late and passes
            behind the planet.
    Quantities with units (astropy) are converted: a to au, i to degrees;
    xi and zeta take plain numbers (a planetary radius is not one length:
    divide a length by the planet's radius_km).

    Returns
    -------
    A dict, in the form of the arguments (numpy scalars for scalars):

    a_after      float64  a', au; when unbound the hyperbola's, negative
                          (-inf where 1/a' is exactly 0)
    e_after      float64  e' (>= 1 when unbound)
    i_after      float64  i' to the planet's orbital plane, degrees, 0..180
    theta_after  float64  theta', the angle between U' and the planet's
                          velocity, degrees, 0..180
    phi_after    float64  phi', degrees, -180..180
    case_after   str      the case of U' (the signs of its radial and normal
                          components), "" where undefined
    xi_after     float64  xi' on the outgoing b-plane, planetary radii
    zeta_after   float64  zeta' on the outgoing b-plane, planetary radii
    outcome      str      "bound" (1/a' > 0), "unbound" (1/a' <= 0: the
                          body leaves the solar system), "undefined"
    check        str      "defined" for bound and unbound; for undefined,
                          why (every number NaN there):
                            elements_refused, no_case,
                            no_encounter_velocity, never_crosses, in_plane,
                            along_planet_velocity
                                 the orbit has no encounter velocity in the
                                 case (zelk.encounter_velocity's check)
                            head_on  xi = zeta = 0: a central collision,
                                 no plane of deflection
                            b_out_of_range  xi or zeta is not a finite
                                 number, or b so large (some 1e77 times the
                                 planet's orbital radius) that b^4 overflows
                            leaves_along_planet_velocity  sin theta' = 0:
                                 U' along the planet's velocity, no phi',
                                 case' or outgoing b-plane (a measure-zero
                                 set of points)
    caveats      str      where the theory stops for this point, words
                          separated by ";" ("" for none, and for undefined
                          points): "slow-encounter", U below the planet's
                          slow-encounter speed for the direction theta of U;
                          "distant-encounter", b =
                          sqrt(xi^2 + zeta^2) beyond 0.05 (U / U_slow)^2 Hill
                          radii (CAVEATS below)

    The text columns are object arrays of shared str, as evaluate's are.
    A point with b below the collision radius hits the planet; its
    deflection is given all the same, for a picture of the whole b-plane.

    Notes
    -----
    The theory's orbit after the encounter was measured against a numerical
    integration of the encounter (README, "How far to trust the numbers"):
    its change of a is off by more than 5 % (median) where U is below the
    planet's slow-encounter speed for the direction theta of U (for the
    Earth 0.045-0.079; for Jupiter 0.22 at theta = 10 degrees, 0.55 at 90
    degrees and beyond U = 1 for orbits met from inside its orbit, theta
    130-160 degrees), and, at faster U, beyond a distance from the planet
    that grows as U^2, scaled by the slow speed U_slow over every direction
    (Mercury and Mars 0.035, Venus 0.067, Earth 0.071, Jupiter 0.46, Saturn
    0.33, Uranus 0.18, Neptune 0.20, in the planet's orbital speed): the
    rule b > 0.05 (U / U_slow)^2 R_H (R_H the Hill radius, evaluate's
    hill_radius_rp) follows the measured limits within a factor of about
    1.5. There the word says so; a caveat never changes a number.


    With c = m / U^2 (m the planet's mass in solar masses; lengths in the
    planet's orbital radius), b^2 = xi^2 + zeta^2, tan(gamma/2) = c / b and
    W = (b^2 - c^2) sin theta - 2 c zeta cos theta:
        cos theta' = [(b^2 - c^2) cos theta + 2 c zeta sin theta] / (b^2 + c^2)
        sin theta' sin phi' = (W sin phi - 2 c xi cos phi) / (b^2 + c^2)
        sin theta' cos phi' = (W cos phi + 2 c xi sin phi) / (b^2 + c^2)
    and the orbit from U' (Opik's relations read backwards):
        1/a' = 1 - U^2 - 2 U cos theta'   (units of 1/a_p),
        e' = U sqrt((U + 2 cos theta')^2 + sin^2 theta' sin^2 phi' (1/a')),
        i' = atan2(U sin theta' |cos phi'|, 1 + U cos theta').
    |U'| = U, so T' = T. xi = 0 leaves phi' = phi (mod 180); as b grows the
    change falls as 1/b. The outgoing b-plane point:
        Q = sqrt(W^2 + (2 c xi)^2),  xi' = (b^2 + c^2) xi sin theta / Q,
        zeta' = [(b^2 - c^2) zeta sin theta - 2 c b^2 cos theta] / Q.

    The man pages: zelk-map(1).

    Raises
    ------
    ValueError, naming the argument, for a planet or case that is not one of
    their forms, an argument that is not numbers, a masked element, and
    shapes that do not broadcast. TypeError for a quantity of the wrong
    kind, and for xi or zeta with a unit. MemoryError when the result would
    not fit in memory.

    Examples
    --------
    a' over a line of zeta, for an Earth-crossing orbit (collision radius
    2.31 planetary radii):
    >>> zeta = np.linspace(-20.0, 20.0, 5)
    >>> r = zelk.post_encounter("earth", 0.92, 0.19, 3.3, "desc-post", 0.0, zeta)
    >>> r["a_after"]
    array([0.86377563, 0.82086318,        nan, 1.07067403, 0.98951974])
    >>> r["check"]
    array(['defined', 'defined', 'head_on', 'defined', 'defined'], dtype=object)

    References
    ----------
    Carusi, A., Valsecchi, G. B., Greenberg, R. (1990), "Planetary close
    encounters: geometry of approach and post-encounter orbital parameters",
    Celest. Mech. Dyn. Astron. 49, 111.
    Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R. (2003),
    "Resonant returns to close approaches: analytical theory", A&A 408, 1179.

    See Also
    --------
    zelk.encounter_velocity
    zelk.valsecchi_circle
    zelk.encounter_case
    """
    given = [("planet", planet), ("a", a), ("e", e), ("i", i), ("case", case), ("xi", xi), ("zeta", zeta)]
    return _run("post_encounter", "post_encounter", given, result=result)


def valsecchi_circle(planet, a, e, i, k, h):
    """valsecchi_circle(planet, a, e, i, k, h) -> (centre_zeta, radius)

    The Valsecchi circle of a resonance on the b-plane: the points from which
    one encounter sends the body onto an orbit of k/h planetary periods.

    The semimajor axis after an encounter depends on theta' alone (the
    angle between the outgoing encounter velocity and the planet's
    velocity), and the points of the b-plane that give one theta' lie on a
    circle centred on the zeta axis (Valsecchi et al. 2003). The circle of
    the resonance k:h is where the body leaves with a period of k/h
    planetary periods (h revolutions of the body in k of the planet's), so
    that the two can meet again after k planetary periods: a resonant
    return. The circle is the same in every encounter case. This runs the
    C++ code of zelk-map's b-plane maps: every number is the same double,
    bit for bit.

    The arguments broadcast together like those of a numpy ufunc (an orbit
    against many resonances: k[:, None], h[None, :]).

    Parameters
    ----------
    planet  planet number 1 to 8 or a name in any case, or an array of them.
    a       semimajor axis, au.
    e       eccentricity.
    i       inclination to the planet's orbital plane, degrees.
    k, h    the resonance: whole numbers from 1 up (integers, or floats equal
            to one), or arrays of them.

    Returns
    -------
    centre_zeta, radius: the circle's centre (0, centre_zeta) and its radius
    on the b-plane, in planetary radii (as post_encounter's xi and zeta):
    numpy float64 values for scalar arguments, otherwise arrays of the
    broadcast shape (pandas Series named "centre_zeta" and "radius", with
    the index, for Series arguments: zelk.evaluate's Returns). Where
      - the orbit already has the period k/h: the points form the line
        zeta = centre_zeta = c cos theta / sin theta (the circle opened out;
        c = m / U^2), and radius is inf;
      - no deflection gives the period (|cos theta0'| > 1 below), or the
        orbit has no encounter velocity (zelk.encounter_velocity's check
        says why): both are NaN.
    A circle may pass within the collision radius, or lie wholly within it.

    Notes
    -----
    With c = m / U^2 (m the planet's mass in solar masses), the resonant
    semimajor axis a0' = (k/h)^(2/3) a_p is reached where
        cos theta0' = (1 - U^2 - a_p / a0') / (2 U),
    which post_encounter's cos theta' takes on the circle
        centre_zeta = c sin theta / (cos theta0' - cos theta),
        radius = |c sin theta0' / (cos theta0' - cos theta)|.

    The man pages: zelk-map(1).

    Raises
    ------
    ValueError, naming the argument, for a planet that is not one of its
    forms, k or h that is not a whole number from 1 to 2147483647 (1.5, 0,
    True), an argument that is not numbers, a masked element, and shapes
    that do not broadcast:
        k: expected a whole number from 1 to 2147483647 or an array of them,
        got 0
    TypeError for a quantity of the wrong kind, and for k or h with a unit.
    MemoryError when the result would not fit in memory.

    Examples
    --------
    >>> d, r = zelk.valsecchi_circle("earth", 0.92, 0.19, 3.3, 5, 6)
    >>> d, r
    (-17.601466169599465, 16.67938305130059)
    >>> t = np.linspace(0.0, 2.0 * np.pi, 4)
    >>> zelk.post_encounter("earth", 0.92, 0.19, 3.3, "desc-post",
    ...                     r * np.sin(t), d + r * np.cos(t))["a_after"]
    array([0.88554881, 0.88554881, 0.88554881, 0.88554881])
    >>> (5 / 6) ** (2 / 3)
    0.8855488076521759

    References
    ----------
    Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R. (2003),
    "Resonant returns to close approaches: analytical theory", A&A 408, 1179.

    See Also
    --------
    zelk.post_encounter
    zelk.encounter_velocity
    """
    given = [("planet", planet), ("a", a), ("e", e), ("i", i), ("k", k), ("h", h)]
    circle = _run("valsecchi_circle", "valsecchi_circle", given)
    return circle["centre_zeta"], circle["radius"]


def approach_bplane(planet, body, planet_state, *, result="dict"):
    """approach_bplane(planet, body, planet_state, *, result='dict') -> dict

    The b-plane of real approaches, from the heliocentric state vectors of the
    body and of the planet at one epoch before the encounter.

    From the body's state relative to the planet, the planetocentric
    two-body hyperbola (G m from the planet's mass in zelk.PLANETS and the
    IAU 2015 nominal solar GM): v-infinity, the impact parameter b, the
    closest distance and the time of closest approach. The planet is moved
    to that time on its own heliocentric two-body ellipse, and the incoming
    asymptotic velocity U is given in the planet's frame then (Y along the
    planet's heliocentric velocity, Z along its orbital angular momentum,
    X = Y x Z, away from the Sun), in units of the planet's heliocentric
    speed at that time; theta, phi and the b-plane axes xi, zeta are those
    of zelk.encounter_velocity and zelk.post_encounter (xi the local
    distance of the orbits, zeta > 0 the body arriving late). For a planet on
    a circle this is the circular theory's b-plane. The Sun's pull during
    the approach is left out: its tide moves the point by an amount that
    grows as the square of the time to the encounter, about 0.9 Earth radii
    from states five days before an Earth encounter (validation/
    approach_crossings.txt); take states near the encounter for keyhole
    work. This runs the C++ code of zelk-table's approach
    rows: every number is the same double, bit for bit.

    The states broadcast like the arguments of a numpy generalized ufunc of
    signature (),(6),(6)->(): the last axis of body and planet_state holds
    one state, the axes before it broadcast with planet and with each
    other (many clones against one planet state: body of shape (n, 6),
    planet_state of shape (6,)).

    Parameters
    ----------
    planet        planet number 1 to 8 or a name in any case, or an array
                  of them.
    body          the body's heliocentric state x, y, z (au), vx, vy, vz
                  (au/day), J2000 ecliptic and equinox: JPL Horizons'
                  vector table (CENTER='@10' or '500@10', REF_PLANE=ECLIPTIC),
                  or an array whose last axis holds such states.
    planet_state  the planet's state at the same epoch, alike.

    Returns
    -------
    A dict keyed by the approach columns of zelk-table (pandas.DataFrame
    takes it directly), each a numpy value or array of the broadcast shape:
        check             str      "defined", or why there is no b-plane:
                                   "not_finite", "planet_not_elliptic",
                                   "not_hyperbolic" (bound to the planet),
                                   "along_planet_velocity" (no phi)
        v_inf_kms         float64  speed at infinity relative to the planet, km/s
        u, ux, uy, uz     float64  U, units of the planet's heliocentric speed
        theta_deg, phi_deg float64 U's direction, degrees
        xi_rp, zeta_rp, b_rp  float64  the b-plane point, planetary radii
        xi_km, zeta_km, b_km  float64  the same, km
        q_rp              float64  closest distance of the hyperbola, planetary radii
        e_hyperbola       float64  its eccentricity
        t_closest_d       float64  time of closest approach minus the epoch, days
        planet_speed_kms  float64  the planet's heliocentric speed then, km/s
        planet_distance_au float64 its heliocentric distance then, au
        planet_a_au       float64  its osculating semimajor axis then, au
    NaN where the check leaves a value undefined (v_inf_kms, b, q_rp,
    e_hyperbola and t_closest_d are given for "along_planet_velocity").
    Lengths use the IAU 2012 au, 149597870.7 km.

    Raises
    ------
    ValueError, naming the argument, for a state whose last axis is not of
    length 6, a planet that is not one of its forms, an argument that is
    not numbers, a masked element, and shapes that do not broadcast:
        body: expected states x, y, z, vx, vy, vz (au, au/day) along the
        last axis, an array of shape (..., 6), got shape (3,)
    TypeError for a quantity with a unit (the state mixes au and au/day).

    Examples
    --------
    The Apophis-like approach of the tutorials' data (apophis_like_states.csv),
    five days before the encounter:
    >>> earth = [-0.94554656, -0.33026245, 0.0, 0.0053929161, -0.016306619, 0.0]
    >>> body = [-0.95781530, -0.34091519, -0.0045957943,
    ...         0.0078163377, -0.014119726, 0.00093746619]
    >>> r = zelk.approach_bplane("earth", body, earth)
    >>> r["check"], round(float(r["v_inf_kms"]), 2), round(float(r["b_rp"]), 1)
    ('defined', 5.85, 7.5)

    References
    ----------
    Greenberg, R., Carusi, A., Valsecchi, G. B. (1988), Icarus 75, 1;
    Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R. (2003),
    "Resonant returns to close approaches: analytical theory", A&A 408, 1179.

    See Also
    --------
    zelk.encounter_velocity
    zelk.post_encounter

    Notes
    -----
    The man pages: zelk-table(1) (files of states), zelk-map(1) (--approach).
    """
    given = [("planet", planet), ("body", body), ("planet_state", planet_state)]
    return _run("approach_bplane", "approach_bplane", given, result=result)
