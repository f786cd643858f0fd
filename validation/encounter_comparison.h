// One encounter two ways: the b-plane theory (post_encounter) and the
// integration of the restricted three-body problem from the same orbit and
// b-plane point, with the differences of their results.
#pragma once

#include "model/constants.h"
#include "model/opik/encounter.h"
#include "model/bplane/encounter_velocity.h"
#include "model/bplane/post_encounter.h"
#include "validation/bplane_setup.h"
#include "validation/encounter_integration.h"
#include "validation/three_body.h"

namespace zelk::validation {

// Where the body is started and read, in Hill radii (m/3)^(1/3) from the
// planet: four, well outside the sphere of influence (the planet's pull
// there is 1/64 of its pull at the Hill radius), yet near enough that the
// body has gone only a small arc of its orbit. The start and the reading
// are at the same distance so that the planet's potential there, which
// shifts the osculating elements on both sides alike, cancels in Delta a.
// How much the reading moves between 2 and 8 Hill radii is measured with
// every encounter (the spread of validation/accuracy.txt): well below the
// theory's error for fast encounters, as large as it for slow ones.
inline constexpr double READ_HILL_RADII = 4.0;

// The longest time the body is followed before and after its closest
// approach: half a planetary year (pi planet time units). A slow encounter
// that stays nearer than READ_HILL_RADII for longer is started and read at
// this time, at whatever distance it has then.
inline constexpr double TIME_CAP = PI;

struct ComparisonSettings {
    SunMotion sun = SunMotion::reflex;
    double tolerance = MEASUREMENT_TOLERANCE;
    double read_hill_radii = READ_HILL_RADII;  // start and reading distance
    double time_cap = TIME_CAP;
};

enum class ComparisonOutcome {
    compared,            // both sides have a result
    theory_undefined,    // post_encounter has no answer (its check says why)
    setup_failed,        // the body could not be placed on the point
    integration_failed,  // GSL could not take a step
    collided,            // the integrated body hit the planet
    captured,            // the integrated body stayed about the planet for
                         // MAX_STEPS steps (a temporary capture)
};

// A Delta a below this share of the smaller extreme change of a at the
// same b is measured against that share instead of its own size: near the
// line of the b-plane where the encounter leaves a unchanged the relative
// error of a tiny Delta a says nothing about the theory.
inline constexpr double DELTA_A_FLOOR_SHARE = 0.1;

struct EncounterComparison {
    ComparisonOutcome outcome = ComparisonOutcome::setup_failed;
    double b = 0;                  // |(xi, zeta)|, planet units
    PostEncounter theory;          // the theory's orbit after
    EncounterSetup setup;          // how the body was placed
    EncounterRun run;              // the integration, one reading
    // Whether each side leaves the body on an ellipse (compared outcomes
    // only): where the two disagree one says the planet ejects the body
    // and the other does not.
    bool theory_bound = false;
    bool integrated_bound = false;
    // Both orbits after the encounter bound: Delta a compared.
    bool delta_a_compared = false;
    double delta_a_theory = 0;       // a' - a, planet units
    double delta_a_integrated = 0;   // a' - a, planet units
    double delta_a_floor = 0;        // DELTA_A_FLOOR_SHARE x the smaller extreme |Delta a| at b
    double delta_a_error = 0;        // |theory - integrated| / max(|integrated|, floor)
    double e_error = 0;              // |e'_theory - e'_integrated|
    double inc_error_deg = 0;        // |i'_theory - i'_integrated|, degrees
};

// compare_encounter: the theory and the integration at one b-plane point.
//
// Given:
//   encounter  the model's record after evaluate_geometry (planet, x, e, inc)
//   velocity   encounter_velocity of the record in the encounter's case
//   xi, zeta   the b-plane point, planet units (the model's axes)
//   settings   the problem, tolerance and reading distance
// Returned: the comparison.
EncounterComparison compare_encounter(const Encounter& encounter, const EncounterVelocity& velocity, double xi,
                                      double zeta, const ComparisonSettings& settings);

}  // namespace zelk::validation
