#!/usr/bin/python3
"""Writes apophis_like_states.csv and apophis_like_clones.csv: state vectors
of an Apophis-like approach to the Earth in April 2029, for zelk-table's
files of states and zelk-map --approach / --points.

How the states are made (two-body motion only, no ephemeris):
  - the body's orbit: 99942 Apophis's osculating elements at 2021-01-01.0
    TDB, JPL Horizons, solution JPL#218 (small_bodies.csv, beside this
    script): e, q, i, node, argument of perihelion; J2000 ecliptic;
  - the Earth: the Earth-Moon barycentre of Standish, "Keplerian Elements
    for Approximate Positions of the Major Planets" (JPL Solar System
    Dynamics), Table 1 at J2000, without the rates (zelk's
    model/planet_orbits.h), moving under G (M_sun + m_earth);
  - G M_sun: IAU 2015 Resolution B3 nominal, 1.3271244e20 m^3 s^-2; the au:
    IAU 2012 Resolution B2, 149597870.7 km; the Earth's mass ratio: zelk's
    planet table, 3.04043264e-6.
Neither element set gives where the bodies are in April 2029 to a few
thousand km (the published elements lack the mean anomaly here, and two-body
motion over eight years ignores every perturbation), so the timing is made:
the body passes the point of its orbit nearest the Earth's orbit (the MOID
points, found by a grid and a local search) DELAY_MINUTES after the Earth
passes its own, which puts the approach some Earth radii behind the Earth
(zeta > 0), as in 2029. The states are written EPOCH_BEFORE_DAYS before
that passage, about 1.5 Hill radii out. The clones are the same orbit with
the delay spread over +-CLONE_SPREAD_MINUTES: a cloud along zeta.
"""
import math
import os

import numpy as np
from scipy.optimize import minimize

HERE = os.path.dirname(os.path.abspath(__file__))
KM_PER_AU = 149597870.7
GM_SUN = 1.3271244e11 * 86400.0**2 / KM_PER_AU**3  # au^3/day^2
EARTH_MASS = 3.04043264e-6
J2000 = 2451545.0
APRIL_2029 = 2462227.5  # 2029-04-01.0 TDB
DELAY_MINUTES = 30.0
EPOCH_BEFORE_DAYS = 5.0
CLONE_SPREAD_MINUTES = 3.0
CLONES = 41

# Standish Table 1, Earth-Moon barycentre: a, e, I, L, longitude of perihelion, node.
EARTH = dict(a=1.00000261, e=0.01671123, i=0.0, L=100.46457166, varpi=102.93768193, node=0.0)


def apophis():
    import csv
    with open(os.path.join(HERE, "small_bodies.csv")) as f:
        for row in csv.DictReader(f):
            if row["full_name"].startswith("99942 Apophis"):
                e, q = float(row["e"]), float(row["q"])
                return dict(a=q / (1.0 - e), e=e, i=float(row["i"]), node=float(row["om"]), peri=float(row["w"]))
    raise SystemExit("small_bodies.csv: no row for 99942 Apophis")


def frame(el):
    i, node, peri = (math.radians(el[k]) for k in ("i", "node", "peri"))
    cn, sn, ci, si, cw, sw = math.cos(node), math.sin(node), math.cos(i), math.sin(i), math.cos(peri), math.sin(peri)
    p = np.array([cn * cw - sn * sw * ci, sn * cw + cn * sw * ci, sw * si])
    q = np.array([-cn * sw - sn * cw * ci, -sn * sw + cn * cw * ci, cw * si])
    return p, q


def state(el, mu, eccentric):
    a, e = el["a"], el["e"]
    p, q = frame(el)
    b = a * math.sqrt(1 - e * e)
    r = a * (math.cos(eccentric) - e) * p + b * math.sin(eccentric) * q
    edot = math.sqrt(mu / a**3) / (1 - e * math.cos(eccentric))
    v = -a * math.sin(eccentric) * edot * p + b * math.cos(eccentric) * edot * q
    return r, v


def eccentric_from_mean(mean, e):
    x = mean
    for _ in range(50):
        x -= (x - e * math.sin(x) - mean) / (1 - e * math.cos(x))
    return x


def main():
    body = apophis()
    earth = dict(a=EARTH["a"], e=EARTH["e"], i=EARTH["i"], node=EARTH["node"], peri=EARTH["varpi"] - EARTH["node"])
    mu_earth = GM_SUN * (1 + EARTH_MASS)

    # The MOID points: a grid, then a local search.
    grid = np.linspace(0, 2 * math.pi, 721)
    pe = np.array([state(earth, mu_earth, x)[0] for x in grid])
    pb = np.array([state(body, GM_SUN, x)[0] for x in grid])
    d = np.linalg.norm(pe[:, None, :] - pb[None, :, :], axis=2)
    k, m = np.unravel_index(np.argmin(d), d.shape)
    dist = lambda x: np.linalg.norm(state(earth, mu_earth, x[0])[0] - state(body, GM_SUN, x[1])[0])
    best = minimize(dist, [grid[k], grid[m]], method="Nelder-Mead", options=dict(xatol=1e-13, fatol=1e-16))
    ee, eb = best.x
    print(f"MOID {best.fun:.6e} au at E_earth {math.degrees(ee) % 360:.4f}, E_body {math.degrees(eb) % 360:.4f}")

    # The Earth's first passage of its MOID point in April 2029.
    n_e = math.sqrt(mu_earth / earth["a"] ** 3)
    m0 = math.radians(EARTH["L"] - EARTH["varpi"])
    m_at = ee - earth["e"] * math.sin(ee)
    t = J2000 + ((m_at - m0) % (2 * math.pi)) / n_e
    period = 2 * math.pi / n_e
    t += math.ceil((APRIL_2029 - t) / period) * period
    epoch = t - EPOCH_BEFORE_DAYS
    print(f"the Earth at its MOID point: JD {t:.6f} TDB; states at JD {epoch:.6f}")

    n_b = math.sqrt(GM_SUN / body["a"] ** 3)
    mb_at = eb - body["e"] * math.sin(eb)

    def row(name, delay_minutes):
        tb = t + delay_minutes / 1440.0
        rb, vb = state(body, GM_SUN, eccentric_from_mean(mb_at - n_b * (tb - epoch), body["e"]))
        re, ve = state(earth, mu_earth, eccentric_from_mean(m_at - n_e * (t - epoch), earth["e"]))
        values = [*rb, *vb, *re, *ve]
        return f"{name},earth,{epoch!r}," + ",".join(repr(float(x)) for x in values)

    header = ("name,planet,jd_tdb,x,y,z,vx,vy,vz,planet_x,planet_y,planet_z,planet_vx,planet_vy,planet_vz")
    comment = ("# Made by apophis_like_states.py from Apophis's osculating elements (JPL Horizons, JPL#218, "
               "2021-01-01.0 TDB)\n# and Standish's J2000 Earth-Moon barycentre, two-body motion: an Apophis-like "
               "approach, not an ephemeris.\n# Heliocentric, J2000 ecliptic and equinox; au and au/day.\n")
    with open(os.path.join(HERE, "apophis_like_states.csv"), "w") as f:
        f.write(comment + header + "\n" + row("Apophis-like 2029", DELAY_MINUTES) + "\n")
    with open(os.path.join(HERE, "apophis_like_clones.csv"), "w") as f:
        f.write(comment + header + "\n")
        for c, delay in enumerate(np.linspace(-CLONE_SPREAD_MINUTES, CLONE_SPREAD_MINUTES, CLONES)):
            f.write(row(f"clone {c + 1}", DELAY_MINUTES + float(delay)) + "\n")


if __name__ == "__main__":
    main()
