// The orbit part of the b-plane routines, kept for the next element: a
// typical call sets one orbit against many points of its b-plane (or many
// resonances), and the orbit's geometry and encounter velocity are the same
// for all of them.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

#include "model/bplane_report.h"

namespace zelk::python {

class LastOrbit {
public:
    // The geometry of the orbit (nothing when its elements are refused) and
    // its encounter velocity in `encounter_case`: those of the last call
    // when the arguments are the same bits, so that the result is what
    // evaluating them again would give.
    struct Parts {
        std::optional<Encounter> encounter;
        EncounterVelocity velocity;
    };

    const Parts& of(std::int32_t planet, double a_au, double e, double inc_deg, EncounterCase encounter_case) {
        const Key key{planet, std::bit_cast<std::uint64_t>(a_au), std::bit_cast<std::uint64_t>(e),
                      std::bit_cast<std::uint64_t>(inc_deg), encounter_case};
        if (!kept_ || key != key_) {
            key_ = key;
            kept_ = true;
            parts_.encounter = accepted_geometry(planet, a_au, e, inc_deg);
            if (parts_.encounter) parts_.velocity = encounter_velocity(*parts_.encounter, encounter_case);
        }
        return parts_;
    }

private:
    struct Key {
        std::int32_t planet;
        std::uint64_t a_au, e, inc_deg;  // the doubles' bits: -0 and 0 differ
        EncounterCase encounter_case;
        bool operator==(const Key&) const = default;
    };
    bool kept_ = false;
    Key key_{};
    Parts parts_;
};

}  // namespace zelk::python
