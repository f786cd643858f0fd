"""zelk on Dask: populations larger than one machine's memory or patience.

The functions of zelk applied block by block to Dask arrays and Dask
DataFrames, catalogs read as Dask DataFrames and written as zelk-table
writes them, and the collision probabilities of all the pairs of a
population as blocks of pairs. They build Dask graphs and run on whatever
scheduler is in use: the threads of this process, a distributed.Client on
a LocalCluster, or a cluster of machines (`dask scheduler` on one host,
`dask worker ADDRESS` on the others); nothing here is tied to one.

Every block is evaluated by zelk's own functions on numpy arrays, so every
number is the double zelk gives in one process, bit for bit, however the
work is split and whichever worker does it; a task re-run after a worker
died gives the same bits again. The sums over pairs are exact sums
rounded once (as math.fsum rounds), so they do not depend on the order in
which the blocks are added either.

Functions
---------
evaluate(planet, a, e, i, node=None, peri=None)
    zelk.evaluate on Dask arrays (a dict of Dask arrays) or on the columns
    of a Dask DataFrame (a Dask DataFrame with their index)
read_catalog(paths, format=None)
    catalogs as a Dask DataFrame, one partition a file, each read by
    zelk-table's readers; the rows that cannot be read kept as problems
evaluate_catalog(catalog, planet)
    such a catalog against one planet or several: zelk-table's rows
write_table(rows, path, strict=False)
    those rows as zelk-table's CSV, byte for byte, the unreadable rows
    reported as zelk-table reports them
collision_pairs(a, e, i, a2=None, e2=None, i2=None, ...)
    zelk.collision_probability over all the pairs of a population (or of
    two), as blocks of pairs: the population's mean, the speed histogram
    and each body's own rate against the rest
"""
import fractions
import math
import os
import tempfile
import warnings

import numpy as np

import dask
import dask.array as da
import dask.dataframe as dd
import pandas as pd

import zelk
from . import _arguments, _core

__all__ = ["evaluate", "read_catalog", "evaluate_catalog", "write_table", "collision_pairs", "table_columns"]

# The catalog frame's columns and dtypes: read_catalog's, and the reader's
# word for a row it could not read ("" for a row read).
_CATALOG_META = pd.DataFrame({"name": pd.Series([], dtype=object), "a": pd.Series([], dtype=np.float64),
                              "e": pd.Series([], dtype=np.float64), "i": pd.Series([], dtype=np.float64),
                              "node": pd.Series([], dtype=np.float64), "peri": pd.Series([], dtype=np.float64),
                              "line": pd.Series([], dtype=np.int64), "problem": pd.Series([], dtype=object)})

_EVALUATE_ARGUMENTS = ("planet", "a", "e", "i", "node", "peri")


def _result_meta(planet, with_node, with_peri):
    """The columns and dtypes of zelk.evaluate's frame, from zero orbits."""
    empty = np.empty(0)
    return zelk.evaluate(planet if np.ndim(planet) == 0 else 3, empty, empty, empty,
                         node=empty if with_node else None, peri=empty if with_peri else None, result="frame")


def _is_dask_series(value):
    return isinstance(value, dd.Series)


def evaluate(planet, a, e, i, node=None, peri=None):
    """evaluate(planet, a, e, i, node=None, peri=None) -> dict of Dask arrays, or a Dask DataFrame

    zelk.evaluate applied block by block: the arguments are Dask arrays
    (with numpy arrays and scalars beside them, broadcast as numpy does), or
    Dask Series of one Dask DataFrame (with scalars beside them).

    Dask arrays give a dict of Dask arrays keyed by zelk.evaluate's
    columns, chunked as the broadcast arguments; Dask Series give a Dask
    DataFrame of those columns with the Series' index and divisions, one
    partition for each of theirs. Nothing is computed here: the columns and
    dtypes (Dask's meta) are declared from zelk.evaluate's own on zero
    orbits. Each block's values are zelk.evaluate's on that block, bit for
    bit the values of one call on the whole arrays.

    planet is a planet's number or name, or (with Dask arrays) an array of
    them; node and peri as in zelk.evaluate. An argument zelk.evaluate
    refuses is refused here as zelk.evaluate refuses it, when the block
    holding it is computed.

    Examples
    --------
    >>> a = dask.array.random.uniform(0.5, 5.0, 10**7, chunks=10**6)
    >>> r = zelk.dask.evaluate("earth", a, 0.3, 10.0)
    >>> dask.compute(r["t_col_myr"].mean())

    >>> frame = zelk.dask.read_catalog("catalogs/*.csv")
    >>> rows = zelk.dask.evaluate("jupiter", frame.a, frame.e, frame.i, node=frame.node)
    """
    given = dict(zip(_EVALUATE_ARGUMENTS, (planet, a, e, i, node, peri)))
    given = {name: value for name, value in given.items() if value is not None or name in ("planet", "a", "e", "i")}
    if any(_is_dask_series(value) for value in given.values()):
        return _evaluate_frame(given)
    return _evaluate_arrays(given)


def _evaluate_frame(given):
    series = {name: value for name, value in given.items() if _is_dask_series(value)}
    others = {name: value for name, value in given.items() if not _is_dask_series(value)}
    for name, value in others.items():
        if isinstance(value, (da.Array, dd.DataFrame)) or np.ndim(value) != 0:
            raise ValueError(f"{name}: with Dask Series, the other arguments are Series of the same frame or "
                             f"scalars, got {type(value).__name__}")
    planet = given["planet"]
    meta = _result_meta(planet if "planet" in others else 3, "node" in given, "peri" in given)
    names = list(series)
    first = series[names[0]]
    meta.index = first._meta.index

    def block(*parts):
        arguments = dict(others)
        arguments.update(zip(names, parts))
        elements = [arguments.pop(name) for name in ("planet", "a", "e", "i")]
        return zelk.evaluate(*elements, **arguments, result="frame").set_axis(parts[0].index)

    # Partition by partition: the Series of one frame share its partitions.
    return dd.map_partitions(block, *series.values(), meta=meta, align_dataframes=False)


def _evaluate_arrays(given):
    if not any(isinstance(value, da.Array) for value in given.values()):
        raise ValueError("a: expected Dask arrays (for numpy arrays, zelk.evaluate itself)")
    # numpy arguments beside the Dask ones are broadcast with them (one
    # chunk along their axes); scalars and planet names stay as they are.
    operands = {}
    constants = {}
    for name, value in given.items():
        if isinstance(value, da.Array) or not (name == "planet" and isinstance(value, (str, bytes))) \
                and np.ndim(value) > 0:
            operands[name] = value
        else:
            constants[name] = value
    meta = _result_meta(constants.get("planet", 3), "node" in given, "peri" in given)
    columns = list(meta.columns)
    operand_names = list(operands)

    def block(*blocks):
        arguments = dict(constants)
        arguments.update(zip(operand_names, blocks))
        elements = [arguments.pop(name) for name in ("planet", "a", "e", "i")]
        result = zelk.evaluate(*elements, **arguments)
        return tuple(np.asarray(result[column]) for column in columns)

    # Broadcast to one shape and one chunking (numpy arguments lazily, one
    # chunk along their own axes to begin with).
    broadcast = da.broadcast_arrays(*(da.asarray(x) for x in operands.values()))
    index = "".join(chr(ord("a") + k) for k in range(broadcast[0].ndim))
    _, broadcast = da.core.unify_chunks(*[item for x in broadcast for item in (x, index)])
    # One task a block for all the columns, each column taken from it.
    signature = ",".join("()" for _ in operands) + "->" + ",".join("()" for _ in columns)
    outputs = da.apply_gufunc(block, signature, *broadcast,
                              output_dtypes=[meta[column].dtype for column in columns], vectorize=False)
    return dict(zip(columns, outputs))


# --- catalogs ---------------------------------------------------------------

def _catalog_part(path, format):
    """One file as the catalog frame: the rows read, and a row for each
    row the reader could not (its line and the reader's word), in the
    file's order of lines."""
    given = os.fspath(path)
    shown = os.fsdecode(given)
    # A file whose rows would take more than half the worker's memory is
    # refused (MemoryError) before it is read, as zelk.read_catalog does.
    memory = _arguments.physical_memory_bytes()
    limit = int(memory // 2) if np.isfinite(memory) else 0
    names, elements, lines, unread, unread_count, end, message = \
        _core.read_catalog_rows(given, os.fsencode(given), shown, format, False, limit)
    if end == "unusable":
        raise ValueError(message)
    frame = pd.DataFrame({"name": np.array(names, dtype=object) if names else np.empty(0, dtype=object),
                          "a": np.array(elements[:, 0]), "e": np.array(elements[:, 1]),
                          "i": np.array(elements[:, 2]), "node": np.array(elements[:, 3]),
                          "peri": np.array(elements[:, 4]), "line": np.asarray(lines, dtype=np.int64),
                          "problem": np.full(len(lines), "", dtype=object)})
    problems = [(int(line), f"{shown}:{line}: {problem}" if line else f"{shown}: {problem}")
                for line, problem in unread]
    last = max((line for line, _ in problems), default=0)
    if unread_count > len(unread):
        problems.append((last, f"{shown}: {unread_count - len(unread)} more rows cannot be read and are skipped"))
    if end in ("rows_lost", "no_orbit"):
        problems.append((max(last, int(lines[-1]) if len(lines) else 0), message))
    if problems:
        bad = pd.DataFrame({"name": np.full(len(problems), "", dtype=object),
                            **{k: np.full(len(problems), np.nan) for k in ("a", "e", "i", "node", "peri")},
                            "line": np.array([p[0] for p in problems], dtype=np.int64),
                            "problem": np.array([p[1] for p in problems], dtype=object)})
        frame = pd.concat([frame, bad], ignore_index=True).sort_values("line", kind="stable")
    frame.index = pd.RangeIndex(len(frame))
    return frame


def read_catalog(paths, format=None):
    """read_catalog(paths, format=None) -> Dask DataFrame

    Catalogs as one Dask DataFrame, a partition for each file, each read by
    zelk-table's own readers (zelk.read_catalog: CSV, TSV, MPCORB, CometEls,
    JPL's JSON, gzip) on the worker that evaluates it. A catalog larger
    than one machine's memory is given as many files (split it at its line
    ends, a header on each CSV part; MPCORB files need none).

    paths   a file, a glob pattern ("parts/*.csv.gz") or a list of them,
            in the order the partitions take.
    format  as zelk.read_catalog's.

    Columns: zelk.read_catalog's name, a, e, i, node, peri and line, and
    problem: "" for a row read; for a row the reader could not read, the
    report zelk-table gives of it ("parts/3.csv:12: e is not a number:
    \"0.2x\""), its elements NaN. The index of each partition counts its
    rows from 0. evaluate_catalog and write_table carry the problems to
    the report, as zelk-table's standard error does: the first 100 rows of
    a file that cannot be read each, the others counted in one report.
    A file whose rows would take more than half of a worker's memory is a
    MemoryError, as in zelk.read_catalog: split it.
    """
    import glob
    listed = [paths] if isinstance(paths, (str, bytes, os.PathLike)) else list(paths)
    files = []
    for item in listed:
        text = os.fsdecode(os.fspath(item))
        found = sorted(glob.glob(text)) if glob.has_magic(text) else [text]
        if not found:
            raise FileNotFoundError(f"{text}: no file matches")
        files += found
    if not files:
        raise ValueError("paths: expected a file, a pattern or a list of them, got none")
    return dd.from_map(_catalog_part, files, format=format, meta=_CATALOG_META, enforce_metadata=False)


def table_columns():
    """zelk-table's CSV columns for a catalog with the node and the
    argument of perihelion: name and zelk.evaluate's columns."""
    return ["name"] + list(_result_meta(3, True, True).columns)


def _planet_numbers(planet):
    """A planet or a list of them as their numbers, refused with
    zelk.evaluate's words."""
    items = list(planet) if isinstance(planet, (list, tuple)) else [planet]
    if not items:
        raise ValueError("planet: expected a planet number 1 to 8 or a name, or a list of them, got an empty list")
    return [int(zelk.evaluate(item, 1.0, 0.5, 10.0)["planet"]) for item in items]


def _catalog_rows(part, planets):
    """A catalog partition evaluated against the planets: zelk-table's rows,
    each orbit's rows in the order of the planets; a problem row becomes an
    unreadable row of each planet, its report in message."""
    problem = part["problem"].to_numpy(dtype=object)
    read = problem == ""
    # A file without a node column (every node read NaN) has its
    # inclinations to each planet's plane, as zelk-table takes it; the
    # columns of the real geometry are then empty.
    ecliptic = not np.isnan(part["node"].to_numpy()[read]).all()
    full = _result_meta(3, True, True)
    frames = []
    for planet in planets:
        r = zelk.evaluate(planet, part["a"].to_numpy(), part["e"].to_numpy(), part["i"].to_numpy(),
                          node=part["node"].to_numpy() if ecliptic else None, peri=part["peri"].to_numpy(),
                          result="frame")
        for column in full.columns:
            if column not in r.columns:
                r[column] = np.full(len(r), "" if full[column].dtype == object else np.nan, dtype=full[column].dtype)
        r = r[list(full.columns)]
        if not read.all():
            for column in r.columns:
                if r[column].dtype == object:
                    r.loc[~read, column] = ""
                elif r[column].dtype.kind == "f":
                    r.loc[~read, column] = np.nan
            r.loc[~read, "outcome"] = "unreadable"
            r.loc[~read, "message"] = problem[~read]
        r.insert(0, "name", part["name"].to_numpy())
        r.insert(1, "line", part["line"].to_numpy())
        frames.append(r)
    if len(frames) == 1:
        return frames[0].set_axis(part.index)
    # Orbit by orbit, the planets in their order.
    rows = pd.concat(frames, ignore_index=True)
    order = np.arange(len(rows)).reshape(len(frames), len(part)).T.ravel()
    return rows.iloc[order].set_axis(np.repeat(part.index.to_numpy(), len(frames)))


def evaluate_catalog(catalog, planet):
    """evaluate_catalog(catalog, planet) -> Dask DataFrame

    The catalog frame of read_catalog against a planet (a number or a
    name) or a list of planets: zelk-table's rows (zelk-table --planet
    LIST on a catalog with the node and the argument of perihelion), one per
    orbit and planet, each orbit's rows in the order of the list, in the
    catalog's order. Columns: name, line (the file's line), and
    zelk.evaluate's columns with node= and peri=. A row the reader could
    not read gives a row of outcome "unreadable" for each planet, its
    report in message, every number NaN; write_table reports and skips
    them, as zelk-table does.
    """
    planets = _planet_numbers(planet)
    meta = _result_meta(3, True, True)
    meta.insert(0, "name", pd.Series([], dtype=object))
    meta.insert(1, "line", pd.Series([], dtype=np.int64))
    return catalog.map_partitions(_catalog_rows, planets, meta=meta, enforce_metadata=False)


# --- zelk-table's CSV ---------------------------------------------------------

def shortest_text(value):
    """A double as zelk-table writes it: the fewest significant digits that
    read back to it, in plain or exponent notation ("1e-05", "1.5e+22"),
    whichever is shorter, plain on a tie (C++'s std::to_chars without a
    format)."""
    if value != value:
        return "-nan" if math.copysign(1.0, value) < 0 else "nan"
    if math.isinf(value):
        return "inf" if value > 0 else "-inf"
    text = repr(value)
    sign = ""
    if text[0] == "-":
        sign, text = "-", text[1:]
    mantissa, _, exponent = text.partition("e")
    whole, _, fraction = mantissa.partition(".")
    digits = (whole + fraction).lstrip("0")
    if not digits:
        return sign + "0"
    # value = 0.DIGITS x 10^point
    point = len(whole) + (int(exponent) if exponent else 0) - (len(whole + fraction) - len((whole + fraction).lstrip("0")))
    digits = digits.rstrip("0")
    if point <= 0:
        plain = "0." + "0" * -point + digits
    elif point >= len(digits):
        # A whole number is written with every digit of the double
        # (23481065876628439040, not 23481065876628440000), as C++ does.
        plain = str(int(abs(value)))
    else:
        plain = digits[:point] + "." + digits[point:]
    power = point - 1
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + \
        "e" + ("-" if power < 0 else "+") + f"{abs(power):02d}"
    return sign + (plain if len(plain) <= len(scientific) else scientific)


def _text_cell(text):
    if not text:
        return ""
    if text[0] in "# \t" or text[-1] in " \t" or any(c in text for c in ',"\n\r'):
        return '"' + text.replace('"', '""') + '"'
    return text


def _csv_lines(rows, columns):
    """The CSV lines of a frame of zelk-table's rows, as bytes."""
    cells = []
    reported = (rows["outcome"] == "ok").to_numpy()
    for column in columns:
        values = rows[column].to_numpy()
        if values.dtype == object:
            cells.append([_text_cell(v) for v in values])
        elif values.dtype == np.bool_:
            # A flag of the report: empty where there is no report.
            cells.append([("true" if v else "false") if ok else "" for v, ok in zip(values, reported)])
        elif values.dtype.kind in "iu":
            cells.append([str(v) for v in values.tolist()])
        else:
            cells.append(["" if v != v else shortest_text(v) for v in values.tolist()])
    return "".join(",".join(row) + "\n" for row in zip(*cells)).encode("utf-8")


def _table_part(rows, columns):
    """A partition of rows as (CSV bytes of its readable rows, the reports
    of its unreadable ones)."""
    unreadable = (rows["outcome"] == "unreadable").to_numpy()
    reports = list(dict.fromkeys(rows["message"].to_numpy()[unreadable]))
    return _csv_lines(rows[~unreadable], columns), reports


def write_table(rows, path, *, strict=False, header=True, ahead=4):
    """write_table(rows, path, *, strict=False, header=True, ahead=4) -> int

    The rows of evaluate_catalog written to path as zelk-table writes its
    CSV, byte for byte: zelk-table's columns, in the catalog's order. Each
    partition's lines are made by the worker that evaluates it; this
    process writes them in order, with at most `ahead` partitions waiting,
    so its memory does not grow with the catalog.

    Rows that could not be read are not written; each is reported as
    zelk-table reports it, a zelk.CatalogWarning "FILE:LINE: why" in the
    catalog's order (strict=True: a ValueError with that text at the
    first, as zelk-table --strict stops). The file is written beside path
    and renamed over it when whole: a run that fails leaves what was there.
    Returns the number of rows written.

    Names that are not UTF-8 in the catalog are written as read_catalog
    reads them (U+FFFD), where zelk-table writes their bytes.
    """
    columns = table_columns()
    parts = rows.to_delayed()
    tasks = [dask.delayed(_table_part)(part, columns) for part in parts]
    target = os.path.realpath(os.fspath(path))
    directory = os.path.dirname(target) or "."
    handle = tempfile.NamedTemporaryFile(dir=directory, prefix=".zelk-", suffix=".part", delete=False)
    written = 0
    try:
        with handle:
            if header:
                handle.write((",".join(columns) + "\n").encode())
            for results in _in_order(tasks, ahead):
                lines, reports = results
                for report in reports:
                    if strict:
                        raise ValueError(report) from None
                    warnings.warn(report, zelk.CatalogWarning, stacklevel=2)
                handle.write(lines)
                written += lines.count(b"\n")
        if os.path.exists(target):
            os.chmod(handle.name, os.stat(target).st_mode & 0o777)
        else:
            mask = os.umask(0)
            os.umask(mask)
            os.chmod(handle.name, 0o666 & ~mask)
        os.replace(handle.name, target)
    except BaseException:
        if os.path.exists(handle.name):
            os.unlink(handle.name)
        raise
    return written


def _in_order(tasks, ahead):
    """The results of the delayed tasks in their order, at most `ahead`
    computed or computing beyond the one taken: on a distributed client
    the next ones run while one is written; without one, one at a time."""
    try:
        from distributed import default_client
        client = default_client()
    except (ImportError, ValueError):
        client = None
    if client is None:
        for task in tasks:
            yield _unwrapped(task.compute)
        return
    pending = []
    position = 0
    while position < len(tasks) or pending:
        while position < len(tasks) and len(pending) < ahead:
            pending.append(client.compute(tasks[position]))
            position += 1
        future = pending.pop(0)
        yield _unwrapped(future.result)
        future.release()


def _unwrapped(get):
    """A worker's ValueError or OSError (a file that cannot be read) with
    its own words, not the worker's stack."""
    try:
        return get()
    except (ValueError, OSError) as error:
        raise type(error)(*error.args) from None


# --- pairs --------------------------------------------------------------------

_MANTISSA_BITS = 53
_HALF_BITS = 27


class _ExactSums:
    """Sums of non-negative doubles kept exactly: for each binary exponent,
    the sum of the 53-bit integer mantissas of the values with it, in two
    halves held as doubles (exact while a sum stays below 2^53, some 2^26
    values a sum). Added in any order, they give the same bits."""

    def __init__(self, exponents, high, low, special):
        self.exponents = exponents      # int64 (E,)
        self.high = high                # float64 (..., E): sums of the upper mantissa halves
        self.low = low                  # float64 (..., E): of the lower halves
        self.special = special          # float64 (...): the sum of values that are inf or NaN

    @classmethod
    def of(cls, values, axis=None):
        """Sums of `values` (>= 0) along axis (None: all of them)."""
        values = np.asarray(values, dtype=np.float64)
        if axis is not None:
            values = np.moveaxis(values, axis, -1)
            shape = values.shape[:-1]
            values = values.reshape(-1, values.shape[-1])
        else:
            shape = ()
            values = values.reshape(1, -1)
        finite = np.isfinite(values)
        special = np.where(finite, 0.0, values).sum(axis=-1)
        fraction, exponent = np.frexp(np.where(finite, values, 0.0))
        mantissa = np.ldexp(fraction, _MANTISSA_BITS).astype(np.int64)
        exponents, which = np.unique(exponent, return_inverse=True)
        count = len(exponents)
        keys = (np.arange(values.shape[0])[:, None] * count + which.reshape(values.shape)).ravel()
        size = values.shape[0] * count
        high = np.bincount(keys, weights=(mantissa >> _HALF_BITS).ravel().astype(np.float64), minlength=size)
        low = np.bincount(keys, weights=(mantissa & ((1 << _HALF_BITS) - 1)).ravel().astype(np.float64),
                          minlength=size)
        return cls(exponents.astype(np.int64) - _MANTISSA_BITS, high.reshape(shape + (count,)),
                   low.reshape(shape + (count,)), special.reshape(shape))

    def __add__(self, other):
        exponents = np.union1d(self.exponents, other.exponents)
        shape = np.broadcast_shapes(self.special.shape, other.special.shape) + (len(exponents),)
        high, low = np.zeros(shape), np.zeros(shape)
        for sums in (self, other):
            where = np.searchsorted(exponents, sums.exponents)
            high[..., where] += sums.high
            low[..., where] += sums.low
        return _ExactSums(exponents, high, low, self.special + other.special)

    def placed(self, size, start):
        """Per-element sums (shape (n,)) placed at start.. of `size` zeros."""
        count = len(self.exponents)
        high, low = np.zeros((size, count)), np.zeros((size, count))
        high[start:start + len(self.special)] = self.high
        low[start:start + len(self.special)] = self.low
        special = np.zeros(size)
        special[start:start + len(self.special)] = self.special
        return _ExactSums(self.exponents, high, low, special)

    def value(self):
        """The sums, each rounded once to the nearest double."""
        flat_high = self.high.reshape(-1, len(self.exponents))
        flat_low = self.low.reshape(-1, len(self.exponents))
        special = self.special.reshape(-1)
        out = np.empty(len(special))
        lowest = int(self.exponents[0]) if len(self.exponents) else 0
        shifts = [int(x) - lowest for x in self.exponents]
        for n in range(len(out)):
            total = 0
            for k, shift in enumerate(shifts):
                h, l = int(flat_high[n, k]), int(flat_low[n, k])
                if h or l:
                    total += ((h << _HALF_BITS) + l) << shift
            exact = fractions.Fraction(total) * fractions.Fraction(2) ** lowest
            out[n] = float(exact) + special[n]
        return out.reshape(self.special.shape) if self.special.shape else out[0]


def _pair_tile(first, second, diagonal, radius_km, edges):
    """The pairs of one tile: the bodies `first` (rows) against `second`
    (columns), each (a, e, i) arrays; on the diagonal only the pairs above
    it. Returns the tile's exact sums."""
    a1, e1, i1 = first
    a2, e2, i2 = second
    r = zelk.collision_probability(a1[:, None], e1[:, None], i1[:, None], a2[None, :], e2[None, :], i2[None, :],
                                   radius_km)
    taken = np.ones(r["p_i_km2yr"].shape, dtype=bool)
    if diagonal:
        taken = np.triu(taken, 1)
    meeting = (r["meeting"] == "meet") & taken
    p = np.where(meeting, r["p_i_km2yr"], 0.0)
    pv = np.where(meeting, r["p_i_km2yr"] * r["v_mean_kms"], 0.0)
    v = np.where(meeting, r["v_mean_kms"], 0.0)
    out = {
        "pairs": int(taken.sum()), "meeting": int(meeting.sum()),
        "tangent": int((r["tangent"] & meeting).sum()), "coplanar": int((r["coplanar"] & meeting).sum()),
        "p_sum": _ExactSums.of(p), "pv_sum": _ExactSums.of(pv), "v_sum": _ExactSums.of(v),
        "p_rows": _ExactSums.of(p, axis=1), "p_columns": _ExactSums.of(p, axis=0),
    }
    if edges is not None:
        pairs = np.stack(np.broadcast_arrays(a1[:, None], e1[:, None], i1[:, None], a2[None, :], e2[None, :],
                                             i2[None, :]), axis=-1)[meeting]
        rates, outside = _core.impact_speed_histogram(np.ascontiguousarray(pairs), float(radius_km), edges)
        out["histogram"] = _ExactSums.of(np.asarray(rates)[:, None], axis=1)
        out["outside"] = _ExactSums.of(np.array([outside]))
    return out


def _totals(tile):
    """What a tile adds to the population's figures (its bodies' sums apart)."""
    return {key: value for key, value in tile.items() if key not in ("p_rows", "p_columns")}


def _added(parts):
    """Tiles' totals, or bodies' sums, added: exact, so any order gives the
    same bits."""
    if isinstance(parts[0], _ExactSums):
        total = parts[0]
        for part in parts[1:]:
            total = total + part
        return total
    out = dict(parts[0])
    for part in parts[1:]:
        for key, value in part.items():
            out[key] = out[key] + value
    return out


def _tree(items):
    """items added two at a time, as a tree of delayed tasks."""
    while len(items) > 1:
        items = [dask.delayed(_added, pure=True)(items[k:k + 2]) if k + 1 < len(items) else items[k]
                 for k in range(0, len(items), 2)]
    return items[0]


def _body_values(sums):
    return np.asarray(sums.value(), dtype=np.float64).reshape(-1)


def _finish(total, first_bodies, second_bodies, edges):
    result = {
        "pairs": total["pairs"], "meeting": total["meeting"], "tangent": total["tangent"],
        "coplanar": total["coplanar"],
    }
    p_sum = float(total["p_sum"].value())
    result["p_i_sum_km2yr"] = p_sum
    result["p_i_mean_km2yr"] = p_sum / total["pairs"]
    result["v_mean_kms"] = float(total["pv_sum"].value()) / p_sum if p_sum > 0 else math.nan
    result["v_mean_pairs_kms"] = float(total["v_sum"].value()) / total["meeting"] if total["meeting"] else math.nan
    if edges is not None:
        result["histogram"] = np.asarray(total["histogram"].value()).reshape(-1)
        result["outside"] = float(total["outside"].value())
    result["p_i_body_km2yr"] = np.concatenate(first_bodies)
    if second_bodies is not None:
        result["p_i_body2_km2yr"] = np.concatenate(second_bodies)
    return result


def collision_pairs(a, e, i, a2=None, e2=None, i2=None, *, radius_km=1.0, bins=None, block=512):
    """collision_pairs(a, e, i, a2=None, e2=None, i2=None, *, radius_km=1.0, bins=None, block=512) -> dask Delayed

    zelk.collision_probability over all the pairs of one population (every
    pair of distinct bodies once), or between two populations (every body
    of the first with every body of the second), as a Dask graph of tiles of
    block x block pairs, reduced to the population's figures. A tile holds
    at most block^2 pairs (512: 262,144 pairs, some 20 MB, 1 to 3 s of one
    core), whatever the number of bodies, so that a worker's memory does not
    grow with the population; the sums over the tiles are added two at a
    time, each of the size of the bodies' count.

    a, e, i (and a2, e2, i2): one-dimensional arrays of the orbits, au and
    degrees, as zelk.collision_probability takes them. radius_km: as
    zelk.collision_probability's (the radius over which singular pairs are
    smoothed). bins: increasing impact speeds, km/s, for the speed
    histogram.

    Returns a dask.delayed object; .compute() (or dask.compute, or
    client.compute with a distributed.Client) gives a dict:

    pairs             the pairs taken: N (N - 1) / 2, or N1 N2
    meeting           those that meet (zelk.collision_probability's
                      meeting "meet"); the others count as P_i = 0
    tangent, coplanar the meeting pairs smoothed over radius_km
    p_i_sum_km2yr     the sum of P_i over the pairs
    p_i_mean_km2yr    that sum over `pairs`: the population's mean P_i
    v_mean_kms        the mean impact speed weighted by P_i (the mean over
                      collisions)
    v_mean_pairs_kms  the plain mean over the meeting pairs of their
                      rate-weighted means
    histogram, outside  with bins: zelk.collision_probability's, summed
                      over all the pairs
    p_i_body_km2yr    each body's sum of P_i against all the other bodies
                      (of the second population, with two): its collision
                      rate is that sum weighted by (R + R_j)^2, km, which
                      for equal targets of radius R_t is
                      p_i_body_km2yr * (R + R_t)^2 collisions a year
    p_i_body2_km2yr   with two populations, the same for the second one's
                      bodies

    The sums are exact sums rounded once to the nearest double, as
    math.fsum gives them: p_i_sum_km2yr is math.fsum of the P_i of one
    zelk.collision_probability call over all the pairs, bit for bit,
    whatever the block, the number of workers or the order in which they
    finish. The histogram is summed by zelk in each tile, then the tiles
    exactly: the same bits for the same block, however the tiles are run.
    """
    first = tuple(np.ascontiguousarray(np.asarray(x, dtype=np.float64)).ravel() for x in (a, e, i))
    one_population = a2 is None and e2 is None and i2 is None
    second = first if one_population else \
        tuple(np.ascontiguousarray(np.asarray(x, dtype=np.float64)).ravel() for x in (a2, e2, i2))
    for name, population in (("a", first), ("a2", second)):
        if not len(population[0]) == len(population[1]) == len(population[2]):
            raise ValueError(f"{name}: the population's a, e and i have different lengths "
                             f"{[len(x) for x in population]}")
    if isinstance(block, bool) or not isinstance(block, (int, np.integer)) or block < 1:
        raise ValueError(f"block: expected a whole number of bodies, 1 or more, got {block!r}")
    edges = None
    if bins is not None:
        edges = np.asarray(bins, dtype=float)
        if edges.ndim != 1 or edges.size < 2 or not np.all(np.diff(edges) > 0):
            raise ValueError("bins: expected two or more increasing speeds in km/s")
    n1, n2 = len(first[0]), len(second[0])
    if one_population and n1 < 2 or n1 * n2 == 0:
        raise ValueError(f"a: no pair of bodies (populations of {n1}" + ("" if one_population else f" and {n2}") +
                         " bodies)")
    starts1 = list(range(0, n1, block))
    starts2 = list(range(0, n2, block))
    pieces1 = [dask.delayed(tuple(x[s:s + block] for x in first), pure=True) for s in starts1]
    pieces2 = pieces1 if one_population else \
        [dask.delayed(tuple(x[s:s + block] for x in second), pure=True) for s in starts2]
    tiles = {}
    for row in range(len(starts1)):
        for column in range(len(starts2)):
            if one_population and column < row:
                continue
            tiles[row, column] = dask.delayed(_pair_tile, pure=True)(
                pieces1[row], pieces2[column], one_population and column == row, radius_km, edges)
    total = _tree([dask.delayed(_totals, pure=True)(tile) for tile in tiles.values()])
    # Each block of bodies' sums: its rows of every tile, and (one
    # population) its columns of the tiles above it.
    first_bodies = []
    for row in range(len(starts1)):
        parts = [tile["p_rows"] for (r, _), tile in tiles.items() if r == row]
        if one_population:
            parts += [tile["p_columns"] for (_, c), tile in tiles.items() if c == row]
        first_bodies.append(dask.delayed(_body_values, pure=True)(_tree(parts)))
    second_bodies = None
    if not one_population:
        second_bodies = [dask.delayed(_body_values, pure=True)(_tree([tile["p_columns"] for (_, c), tile
                                                                        in tiles.items() if c == column]))
                         for column in range(len(starts2))]
    return dask.delayed(_finish, pure=True)(total, first_bodies, second_bodies, edges)
