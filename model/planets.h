// The eight planets, each on a circular orbit of radius a_au in the reference
// plane from which the body's inclination is measured.
//
// These are the calculator's own fixed values, rounded as it has always
// used them (Jupiter's a as 5.2028 au, the Earth's radius as 6371 km, the
// masses as fractions of the Sun's to nine digits): every printed digit of
// its reports depends on them as they stand. They are not to be replaced
// by newer or more precise values, which would change the calculator's
// numbers; the planes of the orbits, for catalogs given to the ecliptic,
// are kept apart in reference_planes.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelk {

struct Planet {
    std::string_view name;  // exactly 9 characters, blank-filled on the right
    double a_au;            // semimajor axis of the circular orbit, au
    double mass;            // mass, fraction of the Sun's mass
    double radius_km;       // radius, km
};

inline constexpr int PLANET_COUNT = 8;

// Rows in order of distance from the Sun; planet number n is row n-1. Each
// value is the double nearest the decimal shown.
inline constexpr std::array<Planet, PLANET_COUNT> planet_table{{
    {"Mercury  ", 0.387099, 1.66013679e-7, 2440},   // 1
    {"Venus    ", 0.72333, 2.44783833e-6, 6052},    // 2
    {"Earth    ", 1.0, 3.04043264e-6, 6371},        // 3
    {"Mars     ", 1.52369, 3.22715144e-7, 3390},    // 4
    {"Jupiter  ", 5.2028, 9.54791938e-4, 69911},    // 5
    {"Saturn   ", 9.555, 2.8588598e-4, 58232},      // 6
    {"Uranus   ", 19.225, 4.36624404e-5, 25362},    // 7
    {"Neptune  ", 30.12, 5.15138902e-5, 24624},     // 8
}};

// True for the planet numbers 1 to 8.
constexpr bool is_planet_number(std::int32_t number) {
    return number >= 1 && number <= PLANET_COUNT;
}

// The row of planet `number` (1..8; callers check is_planet_number first).
constexpr const Planet& planet_row(std::int32_t number) {
    return planet_table[static_cast<std::size_t>(number - 1)];
}

// The planet's name without the blanks that fill it to nine characters.
constexpr std::string_view short_name(const Planet& planet) {
    return planet.name.substr(0, planet.name.find_last_not_of(' ') + 1);
}

}  // namespace zelk
