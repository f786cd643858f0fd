# zelk.approach_bplane: the same doubles as zelk-table's approach rows, bit
# for bit, over a file of states (the Apophis-like clones); numpy's
# broadcasting with the state along the last axis; the checks; the errors.
import csv
import io
import os
import subprocess

import numpy as np
import pytest

import zelk
from conftest import same_elements

ZELK_TABLE = os.environ["ZELK_TABLE"]
SOURCE = os.environ["ZELK_SOURCE_DIR"]
CLONES = os.path.join(SOURCE, "notebooks", "data", "apophis_like_clones.csv")
STATE = ["x", "y", "z", "vx", "vy", "vz"]

# One approach: the Apophis-like states of notebooks/data.
BODY = [-0.9578153016928517, -0.34091519230492107, -0.004595794348204736,
        0.007816337743919974, -0.014119725656550796, 0.000937466187288934]
EARTH = [-0.9455465639214418, -0.3302624459095449, 0.0, 0.005392916143484581, -0.01630661916688301, 0.0]


def table_rows(path):
    run = subprocess.run([ZELK_TABLE, path], capture_output=True, text=True, check=True)
    return list(csv.DictReader(io.StringIO(run.stdout)))


def file_states(path):
    with open(path) as f:
        rows = list(csv.DictReader(line for line in f if not line.startswith("#")))
    body = np.array([[float(r[c]) for c in STATE] for r in rows])
    planet = np.array([[float(r["planet_" + c]) for c in STATE] for r in rows])
    return [r["planet"] for r in rows], body, planet


def test_every_column_is_zelk_tables_to_the_bit():
    planets, body, planet_state = file_states(CLONES)
    got = zelk.approach_bplane(planets, body, planet_state)
    rows = table_rows(CLONES)
    assert len(rows) == len(planets) == 41
    assert set(got) < set(rows[0])
    for column, values in got.items():
        if column == "check":
            assert list(values) == [r[column] for r in rows]
            continue
        expected = np.array([float(r[column]) if r[column] else np.nan for r in rows])
        assert same_elements(values, expected, column).all(), column
    # The clones differ in timing alone: a line along zeta, nearly one U
    # (the planet seen a few minutes apart).
    assert np.ptp(got["zeta_rp"]) > 1.0
    assert np.ptp(got["theta_deg"]) < 0.01


def test_broadcasting_with_the_state_along_the_last_axis():
    one = zelk.approach_bplane("earth", BODY, EARTH)
    assert isinstance(one["xi_rp"], np.float64) and isinstance(one["check"], str)
    assert one["check"] == "defined"
    clones = np.array([BODY, BODY, BODY]).reshape(3, 1, 6)
    two_epochs = np.array([EARTH, EARTH])
    got = zelk.approach_bplane(3, clones, two_epochs)
    assert got["xi_rp"].shape == (3, 2) and got["check"].shape == (3, 2)
    assert (got["xi_rp"] == one["xi_rp"]).all()
    by_planet = zelk.approach_bplane(np.array(["earth", 3, "EARTH"], dtype=object), BODY, EARTH)
    assert by_planet["v_inf_kms"].shape == (3,)
    assert (by_planet["v_inf_kms"] == one["v_inf_kms"]).all()
    # Another planet's mass: another hyperbola, the same asymptote's speed nearly.
    mars = zelk.approach_bplane("mars", BODY, EARTH)
    assert mars["b_rp"] != one["b_rp"]


@pytest.mark.parametrize("label, body, planet_state, check", [
    ("a NaN", BODY[:5] + [np.nan], EARTH, "not_finite"),
    ("the body rides with the planet", BODY[:3] + EARTH[3:], EARTH, "not_hyperbolic"),
    ("the planet leaves the Sun", BODY, EARTH[:3] + [0.05, -0.16, 0.0], "planet_not_elliptic"),
])
def test_checks(label, body, planet_state, check):
    got = zelk.approach_bplane(3, body, planet_state)
    assert got["check"] == check, label
    assert np.isnan(got["xi_rp"]) and np.isnan(got["u"]), label


@pytest.mark.parametrize("arguments, error, message", [
    ((3, BODY[:3], EARTH), ValueError,
     "body: expected states x, y, z, vx, vy, vz (au, au/day) along the last axis, an array of shape (..., 6), "
     "got shape (3,)"),
    ((3, BODY, 1.0), ValueError,
     "planet_state: expected states x, y, z, vx, vy, vz (au, au/day) along the last axis, an array of shape "
     "(..., 6), got shape ()"),
    ((9, BODY, EARTH), ValueError, "planet: "),
    ((3, [BODY, BODY], [EARTH, EARTH, EARTH]), ValueError, "planet_state: "),
    ((3, ["a"] * 6, EARTH), ValueError, "body: "),
])
def test_errors(arguments, error, message):
    with pytest.raises(error) as raised:
        zelk.approach_bplane(*arguments)
    assert str(raised.value).startswith(message)


def test_a_quantity_is_refused():
    units = pytest.importorskip("astropy.units")
    with pytest.raises(TypeError, match="^body: "):
        zelk.approach_bplane(3, np.array(BODY) * units.au, EARTH)
