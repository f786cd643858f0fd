// The measured accuracy written as text: the integration's own checks, the
// tables per planet and the thresholds of the caveats.
#pragma once

#include <cstdio>
#include <vector>

#include "validation/accuracy_statistics.h"
#include "validation/direction_accuracy.h"
#include "validation/integration_checks.h"

namespace zelk::validation {

// write_method: what is integrated, how it is set up and read, what is compared.
void write_method(std::FILE* out);

// write_checks: convergence, Jacobi constant, m = 0, drift, fixed Sun.
void write_checks(std::FILE* out, const std::vector<CheckResult>& checks);

// write_planet: a planet's counts, its Delta a grid, the long table with
// e' and i', and its per-U figures behind the thresholds.
void write_planet(std::FILE* out, const PlanetAccuracy& accuracy);

// write_thresholds: the slow-encounter U and distant-encounter b of every
// planet measured.
void write_thresholds(std::FILE* out, const std::vector<PlanetAccuracy>& planets);

// write_directions: a planet's median Delta a error at typical b over U
// (rows) and theta (columns), the spread of the reading and the encounters
// bound by one side only, and the slow-encounter speed of each theta.
void write_directions(std::FILE* out, const DirectionAccuracy& accuracy);

// write_direction_thresholds: the slow-encounter speed of every planet
// measured, by theta.
void write_direction_thresholds(std::FILE* out, const std::vector<DirectionAccuracy>& planets);

}  // namespace zelk::validation
