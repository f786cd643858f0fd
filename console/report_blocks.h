// The four blocks of the encounter report, written record by record from a
// record already filled by the evaluation chain.
#pragma once

#include <cstdint>

#include "model/opik/encounter.h"

namespace zelk {

// Elements, Tisserand parameter, encounter velocity, and the collision and
// Hill radii in planetary radii (seven records).
void write_geometry_block(const Encounter& encounter);

// Largest deflection in degrees and the semimajor-axis extremes in au
// ("INFINITE" when the orbit can become unbound); five records.
void write_extremes_block(const Encounter& encounter);

// Collision mean time in millions of years, with a warning when the radial
// velocity is small.
void write_collision_block(const Encounter& encounter);

// Either "the planet ... cannot eject this object" and a blank record, or the
// ejection mean time in millions of years, or nothing when energy_max is 0.
void write_ejection_block(const Encounter& encounter);

// The calculator's whole answer to one orbit: the element check's message
// for elements it refuses, the model's message for an orbit it cannot
// evaluate, otherwise the four blocks above. Given: planet 1..8, a (au), e,
// inc_deg (degrees to the planet's plane).
void write_orbit_answer(std::int32_t planet, double a, double e, double inc_deg);

}  // namespace zelk
