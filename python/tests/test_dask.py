# zelk.dask on a distributed.LocalCluster of two worker processes: the
# results of arrays, frames, catalogs and pairs are those of one process,
# bit for bit (zelk-table's own CSV for a catalog), a row that cannot be
# read is reported as zelk-table reports it, and a worker killed in the
# middle of a run changes nothing.
import math
import os
import signal
import subprocess
import time
import traceback
import warnings
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")
import dask.array as da  # noqa: E402
import dask.dataframe as dd  # noqa: E402

import zelk  # noqa: E402
import zelk.dask as zd  # noqa: E402
from conftest import differences  # noqa: E402

# The 682 brightest asteroids (smallest H) with 2.0 < a < 3.6 au of an MPCORB
# export of 14,107 numbered asteroids (notebooks/data/README.md): the
# main-belt population of docs/collision_probability.md.
MAIN_BELT = Path(os.environ["ZELK_SOURCE_DIR"]) / "notebooks/data/main_belt_682.txt"


pytestmark = pytest.mark.filterwarnings("ignore:Running on a single-machine scheduler")


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                                  worker_dashboard_address=None) as cluster, distributed.Client(cluster) as c:
        yield c


def same_bits(got, expected):
    got, expected = np.asarray(got), np.asarray(expected)
    assert got.shape == expected.shape and got.dtype == expected.dtype
    if got.dtype.kind == "f":
        return np.array_equal(got.view(np.int64), expected.view(np.int64))
    return np.array_equal(got, expected)


def orbits(count, seed):
    random = np.random.default_rng(seed)
    return (np.exp(random.uniform(np.log(0.3), np.log(40.0), count)), random.uniform(0.0, 1.0, count),
            random.uniform(0.0, 180.0, count), random.uniform(0.0, 360.0, (2, count)))


def test_arrays_block_by_block_are_one_call_bit_for_bit(client):
    a, e, i, (node, peri) = orbits(3000, 1)
    # Chunks of a Dask array against numpy arrays and scalars, broadcast
    # into a grid, and against every planet.
    cases = [
        (("earth", da.from_array(a, chunks=700), e, i), dict(node=node, peri=da.from_array(peri, chunks=1000))),
        ((da.from_array(np.arange(1, 9), chunks=3)[:, None], da.from_array(a[:200], chunks=64)[None, :], 0.4, 12.0),
         {}),
    ]
    for arguments, keywords in cases:
        lazy = zd.evaluate(*arguments, **keywords)
        computed = dask.compute(lazy)[0]
        plain = [x.compute() if isinstance(x, da.Array) else x for x in arguments]
        expected = zelk.evaluate(*plain, **{k: v.compute() if isinstance(v, da.Array) else v
                                            for k, v in keywords.items()})
        assert list(computed) == list(expected)
        assert [lazy[c].dtype for c in lazy] == [expected[c].dtype for c in expected]
        for column in expected:
            assert same_bits(computed[column], expected[column]), column


def test_frames_keep_the_index_and_declare_their_columns(client):
    a, e, i, (node, peri) = orbits(4000, 2)
    frame = pd.DataFrame({"a": a, "e": e, "i": i, "node": node}, index=pd.Index(np.arange(4000) * 7 + 3, name="id"))
    frame = frame[frame.e < 0.8].sort_values("a")   # labels out of order and with gaps
    lazy_frame = dd.from_pandas(frame, npartitions=5, sort=False)
    lazy = zd.evaluate("jupiter", lazy_frame.a, lazy_frame.e, lazy_frame.i, node=lazy_frame.node)
    expected = zelk.evaluate("jupiter", frame.a, frame.e, frame.i, node=frame.node, result="frame")
    # The meta is zelk.evaluate's own columns and dtypes, the index's name
    # and dtype the frame's.
    assert list(lazy.columns) == list(expected.columns)
    assert list(lazy.dtypes) == list(expected.dtypes)
    assert lazy.index.name == "id"
    assert lazy.npartitions == 5
    got = lazy.compute()
    pd.testing.assert_index_equal(got.index, frame.index)
    assert differences({c: got[c].to_numpy() for c in got}, {c: expected[c].to_numpy() for c in expected},
                       list(expected.columns)) == []


def split_catalog(directory):
    """Three parts of a catalog: the tutorials' small bodies with a row that
    cannot be read, MPCORB lines, and a CSV file without nodes."""
    source = Path(os.environ["ZELK_SOURCE_DIR"])
    lines = (source / "notebooks/data/small_bodies.csv").read_text().splitlines(keepends=True)
    # Elements whose shortest digits are written in plain and in exponent
    # notation ("2", "1e-04", "1e+15", "0.00012").
    numbers = ["whole,2021-01-01.0,x,0.5,1,10,100,30\n", "small,2021-01-01.0,x,0.0001,0.00012,0.0001,0,1e-300\n",
               "large,2021-01-01.0,x,0.5,1e15,123456,1e22,12345678912345678\n"]
    first = directory / "part1.csv"
    first.write_text("".join(lines[:6] + [lines[6].replace(",0.", ",0.x", 1)] + lines[7:] + numbers))
    second = directory / "part2.txt"
    second.write_text("".join(MAIN_BELT.read_text().splitlines(keepends=True)[:250]))
    # Without a node: the inclinations are to each planet's plane.
    third = directory / "part3.csv"
    third.write_text("name,a,e,i,w\nx,1.2,0.3,5,30\ny,5.5,0.4,3,\nz,2.5,0.2,200,10\n")
    return [first, second, third]


def test_a_catalog_is_written_as_zelk_table_writes_it(client, tmp_path):
    parts = split_catalog(tmp_path)
    table = subprocess.run([os.environ["ZELK_TABLE"], "--planet", "3,jupiter", *map(str, parts)],
                           capture_output=True)
    assert table.returncode == 1                        # one row cannot be read
    rows = zd.evaluate_catalog(zd.read_catalog(parts), [3, "jupiter"])
    out = tmp_path / "rows.csv"
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        written = zd.write_table(rows, out)
    assert out.read_bytes() == table.stdout
    assert written == table.stdout.count(b"\n") - 1
    # The row that cannot be read, named as zelk-table names it.
    assert [w.category for w in caught] == [zelk.CatalogWarning]
    assert "zelk-table: " + str(caught[0].message) + "\n" == table.stderr.decode()
    assert str(caught[0].message).startswith(f"{parts[0]}:7: ")


def test_strict_stops_at_the_bad_row_and_leaves_the_file_as_it_was(client, tmp_path):
    parts = split_catalog(tmp_path)
    table = subprocess.run([os.environ["ZELK_TABLE"], "--strict", "--planet", "3", *map(str, parts)],
                           capture_output=True)
    out = tmp_path / "rows.csv"
    out.write_text("what was there\n")
    rows = zd.evaluate_catalog(zd.read_catalog(parts), 3)
    with pytest.raises(ValueError) as raised:
        zd.write_table(rows, out, strict=True)
    assert "zelk-table: " + str(raised.value) + "\n" == table.stderr.decode()
    assert "_catalog_rows" not in "".join(traceback.format_exception(raised.value))
    assert out.read_text() == "what was there\n"
    assert sorted(p.name for p in tmp_path.iterdir()) == ["part1.csv", "part2.txt", "part3.csv", "rows.csv"]


def test_a_file_that_is_no_catalog_is_named_without_a_workers_stack(client, tmp_path):
    bad = tmp_path / "page.csv"
    bad.write_text("<!DOCTYPE html>\n<html><body>Not found</body></html>\n")
    with pytest.raises(ValueError) as raised:
        zd.write_table(zd.evaluate_catalog(zd.read_catalog([bad]), 3), tmp_path / "out.csv")
    with pytest.raises(ValueError) as direct:
        zelk.read_catalog(bad)
    assert str(raised.value) == str(direct.value)
    shown = "".join(traceback.format_exception(raised.value))
    assert "_catalog_part" not in shown and "distributed" not in shown
    assert not (tmp_path / "out.csv").exists()


def main_belt():
    c = zelk.read_catalog(MAIN_BELT)
    return c["a"], c["e"], c["i"]


RADIUS_KM = 100.0
BINS = np.linspace(0.0, 20.0, 41)


def test_the_main_belt_pairs_give_the_single_process_mean(client):
    a, e, i = main_belt()
    assert len(a) == 682
    lazy = zd.collision_pairs(a, e, i, radius_km=RADIUS_KM, block=150)
    result = client.compute(lazy).result()
    # One call over all the pairs, in one process.
    one = zelk.collision_probability(a[:, None], e[:, None], i[:, None], a[None, :], e[None, :], i[None, :],
                                     radius_km=RADIUS_KM)
    above = np.triu(np.ones((682, 682), dtype=bool), 1)
    p = np.where((one["meeting"] == "meet") & above, one["p_i_km2yr"], 0.0)
    assert result["pairs"] == 232221 and result["meeting"] == int(((one["meeting"] == "meet") & above).sum())
    assert result["p_i_sum_km2yr"] == math.fsum(p.ravel())
    assert result["p_i_mean_km2yr"] == math.fsum(p.ravel()) / 232221
    assert f"{result['p_i_mean_km2yr']:.3e}" == "3.035e-18"      # bench/collision's figure
    assert f"{result['v_mean_kms']:.2f}" == "5.31"
    # Each body against the rest: the pairs it is first in, and those it
    # is second in.
    bodies = [math.fsum(np.concatenate([p[k, k + 1:], p[:k, k]])) for k in range(682)]
    assert same_bits(result["p_i_body_km2yr"], np.array(bodies))
    pv = np.where(p > 0, p * one["v_mean_kms"], 0.0)
    assert result["v_mean_kms"] == math.fsum(pv.ravel()) / math.fsum(p.ravel())


def test_two_populations(client):
    a, e, i = main_belt()
    result = zd.collision_pairs(a[:50], e[:50], i[:50], a[600:], e[600:], i[600:], block=16).compute()
    one = zelk.collision_probability(a[:50, None], e[:50, None], i[:50, None], a[None, 600:], e[None, 600:],
                                     i[None, 600:])
    p = np.where(one["meeting"] == "meet", one["p_i_km2yr"], 0.0)
    assert result["pairs"] == 50 * 82
    assert result["p_i_sum_km2yr"] == math.fsum(p.ravel())
    assert same_bits(result["p_i_body_km2yr"], np.array([math.fsum(row) for row in p]))
    assert same_bits(result["p_i_body2_km2yr"], np.array([math.fsum(column) for column in p.T]))


def test_a_worker_killed_in_the_middle_changes_nothing(client):
    a, e, i = main_belt()
    a, e, i = a[:400], e[:400], i[:400]
    lazy = zd.collision_pairs(a, e, i, radius_km=RADIUS_KM, bins=BINS, block=30)
    expected = lazy.compute(scheduler="sync")
    future = client.compute(lazy)

    def done(dask_scheduler):
        return sum(task.state == "memory" for task in dask_scheduler.tasks.values())

    deadline = time.monotonic() + 60
    while client.run_on_scheduler(done) < 20 and not future.done():
        assert time.monotonic() < deadline
        time.sleep(0.05)
    assert not future.done(), "the run ended before a worker could be killed"
    pids = client.run(os.getpid)
    holding = [address for address, keys in client.has_what().items() if keys]
    os.kill(pids[holding[0]], signal.SIGKILL)
    result = future.result(timeout=120)
    assert pids[holding[0]] not in client.run(os.getpid).values()
    for key in expected:
        assert same_bits(result[key], expected[key]), key
    assert result["histogram"].sum() > 0
