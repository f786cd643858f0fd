// The fixed columns of the Minor Planet Center's orbit formats, 1-based and
// inclusive as the MPC documents them, and the shape of a line of each.
#pragma once

#include <string_view>

namespace zelk::catalog {

// Columns first..last of a line, 1-based inclusive.
struct ColumnSpan {
    int first;
    int last;
};

// The text in `span` of `line`, blanks at either end removed; empty where
// the line is shorter.
std::string_view column_text(std::string_view line, ColumnSpan span);

// MPC export format for minor-planet orbits (MPCORB.DAT).
namespace mpcorb {
inline constexpr ColumnSpan PACKED_DESIGNATION{1, 7};
inline constexpr ColumnSpan ARGUMENT_OF_PERIHELION{38, 46};  // J2000, degrees
inline constexpr ColumnSpan NODE{49, 57};                    // J2000 ecliptic, degrees
inline constexpr ColumnSpan INCLINATION{60, 68};             // J2000 ecliptic, degrees
inline constexpr ColumnSpan ECCENTRICITY{71, 79};
inline constexpr ColumnSpan MEAN_DAILY_MOTION{81, 91};  // degrees per day
inline constexpr ColumnSpan SEMIMAJOR_AXIS{93, 103};    // au; blank for an orbit too large for it
// The readable designation ("(433) Eros") begins here and ends at column
// 194, or a little further for a long one; the date of the last
// observation (YYYYMMDD) follows it.
inline constexpr int READABLE_DESIGNATION_FIRST = 167;
inline constexpr int LAST_OBSERVATION_DIGITS = 8;
}  // namespace mpcorb

// MPC format for comet orbits (CometEls.txt).
namespace cometels {
inline constexpr ColumnSpan PROVISIONAL_DESIGNATION{1, 12};  // number, type and packed designation
inline constexpr ColumnSpan PERIHELION_YEAR{15, 18};
inline constexpr ColumnSpan PERIHELION_DISTANCE{31, 39};     // au
inline constexpr ColumnSpan ECCENTRICITY{42, 49};
inline constexpr ColumnSpan ARGUMENT_OF_PERIHELION{52, 59};  // J2000, degrees
inline constexpr ColumnSpan NODE{62, 69};                    // J2000 ecliptic, degrees
inline constexpr ColumnSpan INCLINATION{72, 79};             // J2000 ecliptic, degrees
inline constexpr ColumnSpan DESIGNATION_AND_NAME{103, 158};  // "C/1995 O1 (Hale-Bopp)"
}  // namespace cometels

// A line of the minor-planet layout: decimal points at the columns where
// the fields f9.5 (angles), f9.7 (e) and f11.8 (mean motion) have them.
bool looks_like_mpcorb_line(std::string_view line);

// A line of the comet layout: decimal points of q (f9.6), e (f8.6) and the
// angles (f8.4), and four digits of the perihelion year.
bool looks_like_cometels_line(std::string_view line);

// A line of dashes (ten or more, blanks around them allowed): the end of
// MPCORB.DAT's header.
bool is_dash_line(std::string_view line);

}  // namespace zelk::catalog
