# The b-plane functions (encounter_velocity, post_encounter,
# valsecchi_circle, encounter_case) against the b-plane layer called
# directly (bplane_reference, the same C++ without the module): every value
# bit for bit over a table of orbits, the four cases and points of the
# b-plane; then the theory's own invariants, every check and outcome, the
# errors, and broadcasting.
import math
import os
import subprocess

import numpy as np
import pandas
import pytest

import zelk
from conftest import same_double

REFERENCE = os.environ["ZELK_BPLANE_REFERENCE"]
CASES = ["asc-post", "asc-pre", "desc-post", "desc-pre"]
EARTH, JUPITER = 3, 5

# Orbits with an exactly zero Ux^2 (the Earth: x = a) and one so flat that
# Uz^2 underflows: U along the planet's velocity.
ALONG_PLANET_VELOCITY = (EARTH, 0.7, 0.4285714285714285, 1e-170)
# xi = 0 and the zeta at which W = 0 exactly: U' along the planet's velocity.
LEAVES_ALONG = (EARTH, 0.92, 0.19, 3.3, "desc-post", 0.0, 1.5447566696619244)
# An orbit with the period of the 1:1 resonance whose cos theta0' equals its
# cos theta to the bit: the points form a line.
ON_RESONANCE = (EARTH, 1.0, 0.2, 15.0)

# planet, a (au), e, i (degrees): every check of the encounter velocity.
FIXED_ORBITS = [
    (EARTH, 0.92, 0.19, 3.3), (JUPITER, 4.0, 0.5, 10.0), (EARTH, 1.33, 0.26, 1.09), (8, 30.5, 0.3, 5.0),
    (1, 0.3, 0.4, 7.0), (6, 12.0, 0.6, 150.0), ON_RESONANCE,
    (EARTH, 2.0, 0.5001, 10.0),                 # Ux^2 below 0.001: the method fails, the b-plane stands
    ALONG_PLANET_VELOCITY,
    (EARTH, 1.5, 0.5, 5e-324),                  # in_plane: Uz underflows to 0
    (EARTH, 1.5, 0.1, 60.0),                    # never_crosses
    (EARTH, 3.0, 0.1, 5.0),                     # no_encounter_velocity
    (EARTH, -1.0, 0.5, 10.0), (EARTH, 1.5, 1.0, 10.0), (EARTH, 1.5, 0.5, 180.0),   # elements_refused
    (EARTH, np.nan, 0.5, 10.0), (JUPITER, 4.0, 0.5, np.inf),
]


def random_crossing_orbits(count, seed):
    """Orbits crossing each planet's path: perihelion inside a_p, aphelion
    outside."""
    random = np.random.default_rng(seed)
    planet = random.integers(1, 9, count)
    a_p = zelk.PLANETS["a_au"][planet - 1]
    a = a_p * np.exp(random.uniform(-0.7, 1.5, count))
    e_min = np.abs(1.0 - a_p / a)
    e = e_min + (0.98 - e_min) * random.uniform(0.001, 1.0, count)
    i = random.uniform(0.5, 179.5, count)
    return list(zip(planet.tolist(), a.tolist(), e.tolist(), i.tolist()))


ORBITS = FIXED_ORBITS + random_crossing_orbits(60, 1990)

# Points of the b-plane, planetary radii: both sides of the planet, inside
# the collision radius, far out, the centre (head_on), and beyond any b.
POINTS = [(3.0, -4.0), (-0.5, 0.2), (0.0, 12.0), (25.0, 0.0), (-700.0, 300.0), (0.0, 0.0), (1e-3, -2e-3),
          (np.inf, 1.0), (0.0, np.nan), (1e300, 1e300)]


def reference(requests):
    """The lines bplane_reference writes for `requests`, split in words."""
    run = subprocess.run([REFERENCE], input="\n".join(requests) + "\n", capture_output=True, text=True)
    assert (run.returncode, run.stderr) == (0, "")
    lines = [line.split() for line in run.stdout.splitlines()]
    assert len(lines) == len(requests)
    return lines


def hexes(*values):
    return " ".join(float(v).hex() for v in values)


def number(word):
    return float.fromhex(word)


def assert_same(got, expected, label):
    assert same_double(got, expected), f"{label}: module {got!r}, C++ {expected!r}"


def test_encounter_velocity_is_the_cpp_layer():
    planet, a, e, i = (np.array(column) for column in zip(*ORBITS))
    v = zelk.encounter_velocity(planet[:, None], a[:, None], e[:, None], i[:, None], np.array(CASES)[None, :])
    assert v["u"].shape == (len(ORBITS), 4)
    lines = reference([f"velocity {p} {hexes(x, y, z)} {c}" for p, x, y, z in ORBITS for c in CASES])
    names = ["ux", "uy", "uz", "u", "theta", "phi"]
    for k, words in enumerate(lines):
        index = (k // 4, k % 4)
        label = f"{ORBITS[index[0]]} {CASES[index[1]]}"
        assert v["check"][index] == words[0], label
        defined = words[0] == "defined"
        for name, word in zip(names, words[1:]):
            assert_same(v[name][index], number(word) if defined else math.nan, f"{label} {name}")
    assert set(v["check"].ravel()) == {"defined", "elements_refused", "no_encounter_velocity", "never_crosses",
                                       "in_plane", "along_planet_velocity"}


def test_post_encounter_is_the_cpp_layer():
    orbits = ORBITS[:12] + ORBITS[-20:]
    points = POINTS + [LEAVES_ALONG[5:]]
    planet, a, e, i = (np.array(column) for column in zip(*orbits))
    xi, zeta = (np.array(column) for column in zip(*points))
    r = zelk.post_encounter(planet[:, None, None], a[:, None, None], e[:, None, None], i[:, None, None],
                            np.array(CASES)[None, :, None], xi[None, None, :], zeta[None, None, :])
    assert r["a_after"].shape == (len(orbits), 4, len(points))
    requests = [f"post {p} {hexes(x, y, z)} {c} {hexes(s, t)}" for p, x, y, z in orbits for c in CASES
                for s, t in points]
    names = ["a_after", "e_after", "i_after", "theta_after", "phi_after", "xi_after", "zeta_after"]
    for k, words in enumerate(reference(requests)):
        index = np.unravel_index(k, r["a_after"].shape)
        label = f"{orbits[index[0]]} {CASES[index[1]]} {points[index[2]]}"
        defined = words[0] != "undefined"
        assert (r["outcome"][index], r["check"][index]) == (words[0], words[1]), label
        assert r["case_after"][index] == (words[2] if defined else ""), label
        for name, word in zip(names, words[3:]):
            assert_same(r[name][index], number(word) if defined else math.nan, f"{label} {name}")
    assert set(r["outcome"].ravel()) == {"bound", "unbound", "undefined"}
    assert {"head_on", "b_out_of_range", "leaves_along_planet_velocity"} <= set(r["check"].ravel())


def test_valsecchi_circle_is_the_cpp_layer():
    resonances = [(1, 1), (5, 6), (6, 5), (2, 1), (1, 3), (13, 8), (100, 1)]
    k, h = (np.array(column) for column in zip(*resonances))
    planet, a, e, i = (np.array(column) for column in zip(*ORBITS))
    centre, radius = zelk.valsecchi_circle(planet[:, None], a[:, None], e[:, None], i[:, None], k[None, :],
                                           h[None, :])
    lines = reference([f"circle {p} {hexes(x, y, z)} {m} {n}" for p, x, y, z in ORBITS for m, n in resonances])
    outcomes = set()
    for n, words in enumerate(lines):
        index = (n // len(resonances), n % len(resonances))
        label = f"{ORBITS[index[0]]} {resonances[index[1]]}"
        outcome, centre_zeta, circle_radius = words[0], number(words[3]), number(words[4])
        outcomes.add(outcome)
        expected = {"circle": (centre_zeta, circle_radius), "line": (centre_zeta, math.inf)}.get(
            outcome, (math.nan, math.nan))
        assert_same(centre[index], expected[0], label + " centre_zeta")
        assert_same(radius[index], expected[1], label + " radius")
    assert outcomes == {"circle", "line", "none", "undefined"}


def test_encounter_case_is_the_cpp_layer():
    omegas = [0.0, 30.0, 90.0, 135.0, 180.0, 200.0, 270.0, 359.0, -45.0, 720.5, np.nan]
    planet, a, e, _ = (np.array(column) for column in zip(*ORBITS))
    cases = zelk.encounter_case(planet[:, None], a[:, None], e[:, None], np.array(omegas)[None, :])
    lines = reference([f"case {p} {hexes(x, y, w)}" for p, x, y, _ in ORBITS for w in omegas])
    for n, words in enumerate(lines):
        index = (n // len(omegas), n % len(omegas))
        assert cases[index] == ("" if words[0] == "-" else words[0]), (ORBITS[index[0]], omegas[index[1]])
    assert set(cases.ravel()) == set(CASES) | {""}


# The theory's invariants, from Python.

def tisserand(planet, a, e, i):
    """T with respect to the planet, from a in au and i in degrees."""
    x = a / zelk.PLANETS["a_au"][planet - 1]
    return 1.0 / x + 2.0 * np.cos(np.radians(i)) * np.sqrt(x * (1.0 - e * e))


def test_the_encounter_keeps_the_size_of_u():
    """|U'| = U: T' = 3 - U^2 = T; and the orbit left on meets the planet
    again, in its case', with U' in the direction (theta', phi')."""
    orbits = random_crossing_orbits(40, 2003)
    planet, a, e, i = (np.array(column)[:, None] for column in zip(*orbits))
    random = np.random.default_rng(7)
    xi = random.uniform(-60.0, 60.0, (1, 50))
    zeta = random.uniform(-60.0, 60.0, (1, 50))
    case = np.array(CASES)[random.integers(0, 4, (40, 1))]
    r = zelk.post_encounter(planet, a, e, i, case, xi, zeta)
    bound = r["outcome"] == "bound"
    assert bound.mean() > 0.8 and (r["outcome"] == "unbound").any()
    planets = np.broadcast_to(planet, bound.shape)
    before = np.broadcast_to(tisserand(planet, a, e, i), bound.shape)
    after = tisserand(planets, r["a_after"], r["e_after"], r["i_after"])
    assert np.allclose(after[bound], before[bound], rtol=1e-11, atol=0.0)

    crossing = bound & (r["e_after"] < 1.0)
    v = zelk.encounter_velocity(planets[crossing], r["a_after"][crossing], r["e_after"][crossing],
                                r["i_after"][crossing], r["case_after"][crossing])
    theta, phi = np.radians(r["theta_after"][crossing]), np.radians(r["phi_after"][crossing])
    u = np.broadcast_to(zelk.encounter_velocity(planet, a, e, i, case)["u"], bound.shape)[crossing]
    assert np.allclose(v["u"], u, rtol=1e-11, atol=0.0)
    direction = np.stack([np.sin(theta) * np.sin(phi), np.cos(theta), np.sin(theta) * np.cos(phi)])
    assert np.allclose(np.stack([v["ux"], v["uy"], v["uz"]]) / v["u"], direction, rtol=0.0, atol=1e-7)


@pytest.mark.parametrize("k, h", [(5, 6), (6, 5), (1, 1), (3, 2), (7, 8)])
def test_a_point_of_a_circle_leaves_on_the_resonance(k, h):
    """a' = (k/h)^(2/3) a_p all around the circle, in every case."""
    orbits = [(EARTH, 0.92, 0.19, 3.3), (EARTH, 1.33, 0.26, 1.09), (JUPITER, 4.0, 0.5, 10.0),
              (JUPITER, 6.5, 0.3, 20.0), (4, 1.2, 0.4, 5.0)]
    angles = np.linspace(0.0, 2.0 * np.pi, 13)[None, :]
    tested = 0
    for planet, a, e, i in orbits:
        centre, radius = zelk.valsecchi_circle(planet, a, e, i, k, h)
        if np.isnan(radius):
            continue
        resonant = (k / h) ** (2.0 / 3.0) * zelk.PLANETS["a_au"][planet - 1]
        for case in CASES:
            r = zelk.post_encounter(planet, a, e, i, case, radius * np.sin(angles), centre + radius * np.cos(angles))
            assert np.allclose(r["a_after"], resonant, rtol=1e-9, atol=0.0), (planet, a, e, i, case)
        tested += 1
    assert tested >= 3


def test_the_points_of_a_line_leave_on_the_period_the_orbit_has():
    centre, radius = zelk.valsecchi_circle(*ON_RESONANCE, 1, 1)
    assert radius == np.inf and np.isfinite(centre)
    r = zelk.post_encounter(*ON_RESONANCE, "asc-pre", np.linspace(-50.0, 50.0, 11), centre)
    assert np.allclose(r["a_after"], 1.0, rtol=1e-9, atol=0.0)


def test_xi_zero_keeps_phi():
    """xi = 0: the deflection stays in the plane of U and the planet's
    velocity, so phi' = phi or phi +- 180."""
    orbits = random_crossing_orbits(30, 1951)
    planet, a, e, i = (np.array(column)[:, None] for column in zip(*orbits))
    case = np.array(CASES * 8)[:30, None]
    zeta = np.linspace(-90.0, 90.0, 19)[None, :]
    r = zelk.post_encounter(planet, a, e, i, case, 0.0, zeta)
    phi = zelk.encounter_velocity(planet, a, e, i, case)["phi"]
    defined = r["check"] == "defined"
    assert defined.sum() > 500
    turn = np.mod(r["phi_after"] - phi + 90.0, 180.0) - 90.0
    assert np.allclose(turn[defined], 0.0, rtol=0.0, atol=1e-11)
    assert np.array_equal(r["xi_after"][defined], np.zeros(defined.sum()))


# Every check and outcome a user meets: label, function, arguments, the
# expected check/outcome columns.
OUTCOME_CASES = [
    ("velocity defined", zelk.encounter_velocity, (EARTH, 0.92, 0.19, 3.3, "desc-post"), {"check": "defined"}),
    ("method fails, b-plane stands", zelk.encounter_velocity, (EARTH, 2.0, 0.5001, 10.0, "asc-pre"),
     {"check": "defined"}),
    ("a refused", zelk.encounter_velocity, (EARTH, 0.0, 0.19, 3.3, "asc-post"), {"check": "elements_refused"}),
    ("e not finite", zelk.encounter_velocity, (EARTH, 0.92, np.nan, 3.3, "asc-post"),
     {"check": "elements_refused"}),
    ("no case", zelk.encounter_velocity, (EARTH, 0.92, 0.19, 3.3, ""), {"check": "no_case"}),
    ("no case, elements refused", zelk.encounter_velocity, (EARTH, 0.92, 1.5, 3.3, ""),
     {"check": "elements_refused"}),
    ("T above 3", zelk.encounter_velocity, (EARTH, 3.0, 0.1, 5.0, "asc-post"), {"check": "no_encounter_velocity"}),
    ("never crosses", zelk.encounter_velocity, (EARTH, 1.5, 0.1, 60.0, "asc-post"), {"check": "never_crosses"}),
    ("in the plane", zelk.encounter_velocity, (EARTH, 1.5, 0.5, 5e-324, "asc-post"), {"check": "in_plane"}),
    ("along the planet's velocity", zelk.encounter_velocity, ALONG_PLANET_VELOCITY + ("desc-pre",),
     {"check": "along_planet_velocity"}),
    ("bound", zelk.post_encounter, (EARTH, 0.92, 0.19, 3.3, "desc-post", 0.0, 10.0),
     {"outcome": "bound", "check": "defined", "case_after": "desc-post"}),
    ("unbound", zelk.post_encounter, (JUPITER, 4.0, 0.5, 10.0, "asc-post", 0.0, 20.0),
     {"outcome": "unbound", "check": "defined", "case_after": "desc-pre"}),
    ("head on", zelk.post_encounter, (EARTH, 0.92, 0.19, 3.3, "asc-pre", 0.0, 0.0),
     {"outcome": "undefined", "check": "head_on", "case_after": ""}),
    ("b not finite", zelk.post_encounter, (EARTH, 0.92, 0.19, 3.3, "asc-pre", np.inf, 0.0),
     {"outcome": "undefined", "check": "b_out_of_range"}),
    ("b^4 overflows", zelk.post_encounter, (EARTH, 0.92, 0.19, 3.3, "asc-pre", 0.0, 1e300),
     {"outcome": "undefined", "check": "b_out_of_range"}),
    ("leaves along the planet's velocity", zelk.post_encounter, LEAVES_ALONG,
     {"outcome": "undefined", "check": "leaves_along_planet_velocity", "case_after": ""}),
    ("no velocity, no deflection", zelk.post_encounter, (EARTH, 3.0, 0.1, 5.0, "asc-pre", 1.0, 1.0),
     {"outcome": "undefined", "check": "no_encounter_velocity"}),
    ("no case, no deflection", zelk.post_encounter, (EARTH, 0.92, 0.19, 3.3, "", 1.0, 1.0),
     {"outcome": "undefined", "check": "no_case"}),
    ("no case, elements refused", zelk.post_encounter, (EARTH, -0.92, 0.19, 3.3, "", 1.0, 1.0),
     {"outcome": "undefined", "check": "elements_refused"}),
]


@pytest.mark.parametrize("label, function, arguments, expected", OUTCOME_CASES, ids=[c[0] for c in OUTCOME_CASES])
def test_each_check_and_outcome(label, function, arguments, expected):
    result = function(*arguments)
    assert {column: result[column] for column in expected} == expected
    numbers = [column for column, value in result.items() if isinstance(value, np.float64)]
    missing = [column for column in numbers if np.isnan(result[column])]
    assert missing == ([] if expected["check"] == "defined" else numbers)


def test_an_unbound_orbit_has_a_negative_a_and_e_above_1():
    """Passing behind the planet (zeta > 0) lengthens the period, here to
    no period at all."""
    r = zelk.post_encounter(JUPITER, 4.0, 0.5, 10.0, "asc-post", 0.0, np.linspace(-40.0, 40.0, 81))
    unbound, bound = r["outcome"] == "unbound", r["outcome"] == "bound"
    assert unbound[41:].sum() > 20 and not unbound[:40].any()
    assert (r["a_after"][unbound] < 0.0).all() and (r["e_after"][unbound] >= 1.0).all()
    assert (r["a_after"][bound] > 0.0).all() and (r["e_after"][bound] < 1.0).all()


# The slow-encounter speeds of the planets (planet's orbital speed), as
# validation/run-accuracy measured them (README, "How far to trust the
# numbers"): the scale of the distant-encounter rule.
SLOW_ENCOUNTER_U = [0.035, 0.067, 0.071, 0.035, 0.46, 0.33, 0.18, 0.20]

# The slow-encounter speeds by direction, planet (rows) and theta = 10, 20,
# ..., 170 degrees (columns), as validation/run-directions measured them:
# an encounter is slow below the speed of the nearest theta.
SLOW_ENCOUNTER_U_BY_THETA = np.array([
    [0.15, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.12],  # Mercury
    [0.044, 0.047, 0.051, 0.064, 0.072, 0.071, 0.065, 0.06, 0.054, 0.061, 0.069, 0.075, 0.079, 0.076, 0.062, 0.054, 0.049],  # Venus
    [0.045, 0.049, 0.051, 0.064, 0.072, 0.072, 0.072, 0.066, 0.053, 0.067, 0.076, 0.078, 0.079, 0.076, 0.058, 0.055, 0.053],  # Earth
    [0.035, 0.035, 0.035, 0.035, 0.035, 0.035, 0.036, 0.035, 0.035, 0.035, 0.037, 0.037, 0.035, 0.035, 0.035, 0.035, 0.035],  # Mars
    [0.22, 0.24, 0.25, 0.25, 0.3, 0.35, 0.43, 0.45, 0.55, 0.7, 0.9, 0.95, 1.1, 1.6, np.inf, 1.8, 0.86],  # Jupiter
    [0.17, 0.18, 0.18, 0.19, 0.23, 0.26, 0.3, 0.32, 0.27, 0.53, 0.62, 0.66, 0.63, 0.63, 0.52, 0.48, 0.48],  # Saturn
    [0.097, 0.1, 0.1, 0.11, 0.14, 0.15, 0.17, 0.18, 0.14, 0.21, 0.24, 0.24, 0.21, 0.18, 0.13, 0.13, 0.13],  # Uranus
    [0.1, 0.11, 0.11, 0.12, 0.14, 0.16, 0.18, 0.19, 0.15, 0.24, 0.26, 0.25, 0.23, 0.2, 0.14, 0.14, 0.14],  # Neptune
])


def slow_speed(planet, theta_deg):
    node = np.clip(np.round(theta_deg / 10.0) - 1.0, 0, 16).astype(int)
    return SLOW_ENCOUNTER_U_BY_THETA[planet - 1, node]


def test_post_encounter_caveats_follow_the_measured_rule():
    """slow-encounter below the speed of the direction of U, distant-encounter
    beyond 0.05 (U / U_slow)^2 Hill radii, on both sides of that distance;
    none where there is no result."""
    orbits = [orbit for orbit in ORBITS if zelk.encounter_velocity(*orbit, "desc-post")["check"] == "defined"]
    planet, a, e, i = (np.array(column) for column in zip(*orbits))
    velocity = zelk.encounter_velocity(planet, a, e, i, "desc-post")
    u = velocity["u"]
    hill = zelk.evaluate(planet, a, e, i)["hill_radius_rp"]
    slow = u < slow_speed(planet, velocity["theta"])
    limit = 0.05 * (u / np.array(SLOW_ENCOUNTER_U)[planet - 1]) ** 2 * hill
    assert slow.any() and not slow.all()
    # Points at 0.999 and 1.001 of the limit, at 45 degrees, and one near the planet.
    b = limit[:, None] * np.array([0.999, 1.001, 1e-3])[None, :]
    r = zelk.post_encounter(planet[:, None], a[:, None], e[:, None], i[:, None], "desc-post",
                            b / np.sqrt(2.0), -b / np.sqrt(2.0))
    for k, orbit in enumerate(orbits):
        for n, distant in enumerate([False, True, False]):
            words = (["slow-encounter"] if slow[k] else []) + (["distant-encounter"] if distant else [])
            expected = ";".join(words) if r["outcome"][k, n] != "undefined" else ""
            assert r["caveats"][k, n] == expected, (orbit, n, r["check"][k, n])
    head_on = zelk.post_encounter(JUPITER, 4.0, 0.5, 10.0, "asc-post", 0.0, 0.0)
    assert (head_on["check"], head_on["caveats"]) == ("head_on", "")
    assert zelk.post_encounter(JUPITER, 4.0, 0.5, 10.0, "asc-post", 0.0, 2.0)["caveats"] == "slow-encounter"


def test_circle_outcomes():
    """A circle; the line of an orbit on the resonance; none where no
    deflection reaches the period; NaN where there is no velocity."""
    centre, radius = zelk.valsecchi_circle(EARTH, 0.92, 0.19, 3.3, [5, 1, 100, 5], [6, 1, 1, 6])
    assert np.isfinite(centre[:2]).all() and np.isfinite(radius[0]) and radius[1] > 0.0
    assert np.isnan([centre[2], radius[2]]).all()
    line = zelk.valsecchi_circle(*ON_RESONANCE, 1, 1)
    assert np.isfinite(line[0]) and line[1] == np.inf
    for orbit in [(EARTH, 3.0, 0.1, 5.0), (EARTH, -1.0, 0.5, 10.0), ALONG_PLANET_VELOCITY]:
        assert np.isnan(zelk.valsecchi_circle(*orbit, 5, 6)).all(), orbit


def test_the_case_chooses_the_node_nearer_the_planet():
    """a = 1.2, e = 0.3: p = 1.092. omega = 90 or 270 puts both nodes at p
    from the Sun, and the ascending one is taken; omega = 150 or 210 puts
    the descending node nearer 1 au. The case is post where sin f > 0, f the
    true anomaly there (-omega, or 180 - omega)."""
    assert zelk.encounter_case(EARTH, 1.2, 0.3, [90.0, 270.0, 150.0, 210.0]).tolist() == \
        ["asc-pre", "asc-post", "desc-post", "desc-pre"]
    # The planet decides: the nodes of a = 1.2, e = 0.4, omega = 30 lie at
    # 0.75 and 1.54 au, near Venus's orbit and near Mars's.
    assert zelk.encounter_case(["venus", "mars"], 1.2, 0.4, 30.0).tolist() == ["asc-pre", "desc-post"]


# label, function, arguments, the whole message.
CASE_FORMS = "'asc-post', 'asc-pre', 'desc-post' or 'desc-pre' (or '' for none), or an array of them"
WHOLE = "a whole number from 1 to 2147483647 or an array of them"
ERROR_CASES = [
    ("case not a case", zelk.encounter_velocity, (3, 0.92, 0.19, 3.3, "north"),
     f"case: expected {CASE_FORMS}, got 'north'"),
    ("case in capitals", zelk.encounter_velocity, (3, 0.92, 0.19, 3.3, "ASC-POST"),
     f"case: expected {CASE_FORMS}, got 'ASC-POST'"),
    ("case a number", zelk.post_encounter, (3, 0.92, 0.19, 3.3, 1, 0.0, 1.0),
     f"case: expected {CASE_FORMS}, got 1"),
    ("case numbers", zelk.post_encounter, (3, 0.92, 0.19, 3.3, np.arange(2), 0.0, 1.0),
     f"case: expected {CASE_FORMS}, got an array of dtype int64"),
    ("case None in a list", zelk.encounter_velocity, (3, 0.92, 0.19, 3.3, ["asc-post", None]),
     f"case: expected {CASE_FORMS}, got None at [1]"),
    ("case blank", zelk.encounter_velocity, (3, 0.92, 0.19, 3.3, " asc-post"),
     f"case: expected {CASE_FORMS}, got ' asc-post'"),
    ("case with a zero character", zelk.post_encounter, (3, 0.92, 0.19, 3.3, "asc-post\0x", 0.0, 1.0),
     f"case: expected {CASE_FORMS}, got 'asc-post\\x00x'"),
    ("xi text", zelk.post_encounter, (3, 0.92, 0.19, 3.3, "asc-post", "1", 1.0),
     "xi: expected a number or an array of numbers, got '1'"),
    ("zeta against xi", zelk.post_encounter, (3, 0.92, 0.19, 3.3, "asc-post", np.ones(3), np.ones(4)),
     "zeta: shape (4,) does not broadcast with shape (3,) of xi"),
    ("case against a", zelk.encounter_velocity, (3, np.ones(2), 0.19, 3.3, CASES),
     "case: shape (4,) does not broadcast with shape (2,) of a"),
    ("planet", zelk.encounter_velocity, (0, 0.92, 0.19, 3.3, "asc-post"),
     "planet: expected a planet number 1 to 8 or a name (Mercury ... Neptune), got 0"),
    ("k zero", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, 0, 1), f"k: expected {WHOLE}, got 0"),
    ("h a fraction", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, 5, [6.0, 6.5]),
     f"h: expected {WHOLE}, got 6.5 at [1]"),
    ("k too large", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, 2 ** 31, 1), f"k: expected {WHOLE}, got 2147483648"),
    ("k a truth value", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, True, 1), f"k: expected {WHOLE}, got True"),
    ("k text", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, "5", 6), f"k: expected {WHOLE}, got '5'"),
    ("h NaN", zelk.valsecchi_circle, (3, 0.92, 0.19, 3.3, 5, np.nan), f"h: expected {WHOLE}, got nan"),
    ("omega None", zelk.encounter_case, (3, 0.92, 0.19, None),
     "omega: expected a number or an array of numbers, got None"),
    ("peri text", zelk.argument_of_perihelion, (5, 10.0, 80.0, "x"),
     "peri: expected a number or an array of numbers, got 'x'"),
]


@pytest.mark.parametrize("label, function, arguments, message", ERROR_CASES, ids=[c[0] for c in ERROR_CASES])
def test_refusals_name_the_argument(label, function, arguments, message):
    with pytest.raises(ValueError) as refusal:
        function(*arguments)
    assert str(refusal.value) == message


def test_case_forms():
    """str, bytes, numpy text of either kind, object arrays, pandas."""
    expected = zelk.encounter_velocity(3, 0.92, 0.19, 3.3, CASES)["phi"]
    for cases in (np.array(CASES), np.array([c.encode() for c in CASES]), np.array(CASES, dtype=object),
                  pandas.Series(CASES), pandas.Categorical(CASES), [c.encode() for c in CASES]):
        assert np.array_equal(zelk.encounter_velocity(3, 0.92, 0.19, 3.3, cases)["phi"], expected), cases
    assert zelk.encounter_velocity(3, 0.92, 0.19, 3.3, b"desc-pre")["phi"] == expected[3]


def test_shapes():
    """The columns in order; empty arguments give empty results of the
    broadcast shape (the scalar and array forms: test_forms.py)."""
    r = zelk.post_encounter(3, 0.92, 0.19, 3.3, "desc-post", 1.0, 2.0)
    assert list(r) == ["a_after", "e_after", "i_after", "theta_after", "phi_after", "case_after", "xi_after",
                       "zeta_after", "outcome", "check", "caveats"]
    assert list(zelk.encounter_velocity(3, 0.92, 0.19, 3.3, "desc-post")) == ["u", "theta", "phi", "ux", "uy",
                                                                             "uz", "check"]
    empty = zelk.post_encounter(3, 0.92, 0.19, 3.3, CASES, np.empty((0, 1)), 1.0)
    assert {x.shape for x in empty.values()} == {(0, 4)}
    assert zelk.valsecchi_circle(3, np.empty(0), 0.19, 3.3, 5, 6)[0].shape == (0,)


def test_strided_and_broadcast_arguments_give_the_values_of_single_calls():
    a = np.linspace(0.6, 1.6, 24)
    zeta = np.linspace(-30.0, 30.0, 10)
    arguments = [("reversed", (3, a[::-1], 0.4, 8.0, "asc-post", 2.0, zeta[::-1][:, None])),
                 ("every other", (3, a[::2], 0.4, 8.0, np.array(CASES * 3), 2.0, zeta[::2][:, None])),
                 ("transposed", (3, a.reshape(4, 6).T, 0.4, 8.0, "desc-pre", zeta[:6, None], 1.0)),
                 ("big-endian, float32", (3, a.astype(">f8"), np.float32(0.4), 8, "asc-pre", 2.0, zeta[:, None]))]
    for label, args in arguments:
        grid = zelk.post_encounter(*args)
        flat = np.broadcast_arrays(*(np.asarray(v, dtype=object) for v in args))
        for index in np.ndindex(grid["a_after"].shape):
            single = zelk.post_encounter(*(float(f[index]) if n not in (0, 4) else f[index]
                                           for n, f in enumerate(flat)))
            for column, values in grid.items():
                if values.dtype == np.float64:
                    assert same_double(values[index], single[column]), (label, index, column)
                else:
                    assert values[index] == single[column], (label, index, column)



# Consecutive elements that share all but one orbit argument: the orbit kept
# from one element to the next must not answer for the other planet, case or
# element.
KEPT_ORBIT_CHANGES = [
    ("planet", dict(planet=np.array([3, 4]))),
    ("a", dict(a=np.array([1.2, 1.25]))),
    ("e", dict(e=np.array([0.3, 0.35]))),
    ("i", dict(i=np.array([5.0, 6.0]))),
    ("case", dict(case=np.array(["asc-post", "desc-pre"]))),
]


@pytest.mark.parametrize("label, change", KEPT_ORBIT_CHANGES, ids=[c[0] for c in KEPT_ORBIT_CHANGES])
def test_the_kept_orbit_answers_only_for_its_own_arguments(label, change):
    arguments = dict(planet=3, a=1.2, e=0.3, i=5.0, case="asc-post", xi=1.0, zeta=40.0)
    arguments.update(change)
    both = zelk.post_encounter(*arguments.values())
    numbers = [column for column, values in both.items() if values.dtype == np.float64]
    for k in range(2):
        one = {name: (value[k] if isinstance(value, np.ndarray) else value) for name, value in arguments.items()}
        single = zelk.post_encounter(*one.values())
        for column in numbers:
            assert same_double(both[column][k], np.asarray(single[column]).reshape(-1)[0]), (label, k, column)
    assert any(not same_double(both[column][0], both[column][1]) for column in numbers), label
    if label != "case":
        circles = zelk.valsecchi_circle(arguments["planet"], arguments["a"], arguments["e"], arguments["i"], 5, 6)
        singles = [zelk.valsecchi_circle(*(v[k] if isinstance(v, np.ndarray) else v
                                           for v in (arguments["planet"], arguments["a"], arguments["e"],
                                                     arguments["i"])), 5, 6) for k in range(2)]
        assert [same_double(circles[0][k], singles[k][0]) for k in range(2)] == [True, True], label
