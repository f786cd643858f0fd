// zelk-map's b-plane maps as a user meets them: the --data grid against the
// user-unit post_encounter at every point, the colour of every point at its
// centre in the picture, and a Valsecchi circle where valsecchi_circle puts
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data_rows.h"
#include "map/drawing/figure_style.h"
#include "map/evaluation/bplane_outcomes.h"
#include "map/evaluation/resonance_circles.h"
#include "model/constants.h"
#include "model/planets.h"
#include "picture_pixels.h"
#include "report/bplane_report.h"
#include "report/caveats.h"
#include "report/names.h"
#include "report/orbit_report.h"
#include "test_names.h"
#include "tests/support/program_run.h"

namespace zelk::map::test {
namespace {

using namespace zelk::test_support;

struct Orbit {
    std::int32_t planet;
    double a_au, e, inc_deg;
    EncounterCase encounter_case;

    std::string bplane_text() const {
        std::ostringstream text;
        text.precision(17);
        text << a_au << "," << e << "," << inc_deg;
        return text.str();
    }
};

// The keyhole orbit of the man page (Earth, never unbound), and a Jupiter
// orbit that one close encounter can unbind.
const Orbit EARTH_KEYHOLES{3, 0.92, 0.19, 3.3, EncounterCase::desc_post};
const Orbit JUPITER_EJECTION{5, 4.0, 0.5, 10.0, EncounterCase::asc_post};

std::string range_text(double lo, double hi) {
    std::ostringstream text;
    text.precision(17);
    text << lo << ":" << hi;
    return text.str();
}

// The calculator's collision radius (sigma col.), planetary radii.
double collision_radius_rp(const Orbit& o) {
    return report::report_orbit(o.planet, o.a_au, o.e, o.inc_deg).collision_radius_rp;
}

// What the point shows, straight from the user-unit routine: its outcome,
// and the quantity of a bound orbit.
struct Expected {
    std::string outcome;
    double value = NAN;
};

Expected from_model(const Orbit& o, const std::string& quantity, double xi_rp, double zeta_rp) {
    const report::PostEncounterReport after = report::post_encounter(o.planet, o.a_au, o.e, o.inc_deg, o.encounter_case, xi_rp, zeta_rp);
    const double sigma = collision_radius_rp(o);
    if (after.outcome == PostEncounterOutcome::undefined) return {"undefined"};
    if (xi_rp * xi_rp + zeta_rp * zeta_rp < sigma * sigma) return {"collision"};
    if (after.outcome == PostEncounterOutcome::unbound) return {"unbound"};
    if (quantity == "a_after") return {"bound", after.a_au};
    if (quantity == "period_ratio") return {"bound", std::pow(after.a_au / planet_row(o.planet).a_au, 1.5)};
    if (quantity == "e_after") return {"bound", after.e};
    if (quantity == "i_after") return {"bound", after.inc_deg};
    return {"bound", after.theta_deg};
}

struct DataCase {
    const char* label;
    Orbit orbit;
    const char* quantity;  // nullptr: the default
    double half_width_rp;  // of a square window about the planet; 0: the default
    int cells;             // each way
    std::set<std::string> outcomes_present;
    std::set<std::string> caveats_present;
};

// The Jupiter orbit's U is below Jupiter's slow-encounter speed: every
// point is slow, the far ones distant too.
const std::set<std::string> JUPITER_CAVEATS = {"slow-encounter", "slow-encounter;distant-encounter"};

const DataCase data_cases[] = {
    {"earth keyholes, default period ratio and window", EARTH_KEYHOLES, nullptr, 0, 81,
     {"bound", "collision", "undefined"}, {"", "distant-encounter"}},
    {"earth keyholes, semimajor axis near the planet", EARTH_KEYHOLES, "a_after", 12, 30, {"bound", "collision"}, {""}},
    {"jupiter, eccentricity where it can unbind", JUPITER_EJECTION, "e_after", 30, 25,
     {"bound", "unbound", "collision", "undefined"}, JUPITER_CAVEATS},
    {"jupiter, inclination", JUPITER_EJECTION, "i_after", 60, 20, {"bound", "unbound", "collision"}, JUPITER_CAVEATS},
    {"jupiter, theta after", JUPITER_EJECTION, "theta_after", 60, 21, {"bound", "unbound", "collision", "undefined"},
     JUPITER_CAVEATS},
};

class BPlaneDataTest : public testing::TestWithParam<DataCase> {};

TEST_P(BPlaneDataTest, AgreesWithPostEncounterAtEveryPoint) {
    const DataCase& c = GetParam();
    ScratchDirectory directory;
    std::vector<std::string> arguments = {"--planet", std::to_string(c.orbit.planet), "--bplane", c.orbit.bplane_text(),
                                          "--case", report::name_of(c.orbit.encounter_case), "--cells",
                                          std::to_string(c.cells) + "x" + std::to_string(c.cells), "--data",
                                          "grid.csv", "-o", "map.png"};
    if (c.quantity != nullptr) arguments.insert(arguments.end(), {"--quantity", c.quantity});
    if (c.half_width_rp > 0) {
        arguments.insert(arguments.end(), {"--xi-range", range_text(-c.half_width_rp, c.half_width_rp), "--zeta-range",
                                           range_text(-c.half_width_rp, c.half_width_rp)});
    }
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, arguments, directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const DataFile data = read_data_file(directory.file("grid.csv"));
    const std::string& header = data.header;
    const std::vector<DataRow>& rows = data.rows;
    const std::string quantity = c.quantity != nullptr ? c.quantity : "period_ratio";
    const std::map<std::string, std::string> columns = {{"a_after", "a_after_au"}, {"period_ratio", "period_ratio"},
                                                        {"e_after", "e_after"},     {"i_after", "i_after_deg"},
                                                        {"theta_after", "theta_after_deg"}};
    EXPECT_EQ(header, "xi_rp,zeta_rp," + columns.at(quantity) + ",outcome,caveats");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.cells * c.cells));

    // The points are the centres of equal cells over the window: without
    // ranges, 40 collision radii each way.
    const double half = c.half_width_rp > 0 ? c.half_width_rp : 40.0 * collision_radius_rp(c.orbit);
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const double i = static_cast<double>(k % c.cells), j = static_cast<double>(k / c.cells);
        EXPECT_NEAR(rows[k].x, -half + 2 * half * (i + 0.5) / c.cells, 1e-12 * half) << "row " << k;
        EXPECT_NEAR(rows[k].y, -half + 2 * half * (j + 0.5) / c.cells, 1e-12 * half) << "row " << k;
    }

    // Each point's caveats as the b-plane functions give them, at the
    // orbit's own U and direction.
    const report::VelocityReport velocity = report::encounter_velocity(c.orbit.planet, c.orbit.a_au, c.orbit.e,
                                                                       c.orbit.inc_deg, c.orbit.encounter_case);
    std::set<std::string> outcomes, caveats;
    for (const DataRow& row : rows) {
        SCOPED_TRACE("xi = " + std::to_string(row.x) + ", zeta = " + std::to_string(row.y));
        const Expected expected = from_model(c.orbit, quantity, row.x, row.y);
        ASSERT_EQ(row.outcome, expected.outcome);
        ASSERT_EQ(row.further, report::bplane_caveats(c.orbit.planet, velocity.u, velocity.theta_deg, std::hypot(row.x, row.y)));
        caveats.insert(row.further);
        if (expected.outcome == "bound") {
            ASSERT_EQ(std::stod(row.value), expected.value);
        } else {
            ASSERT_EQ(row.value, "");
        }
        outcomes.insert(row.outcome);
    }
    EXPECT_EQ(caveats, c.caveats_present);
    for (const std::string& outcome : c.outcomes_present) {
        EXPECT_TRUE(outcomes.count(outcome)) << "no point is " << outcome << ": the case tests less than it claims";
    }
}

INSTANTIATE_TEST_SUITE_P(BPlane, BPlaneDataTest, testing::ValuesIn(data_cases), NameByLabel());

// The square frame of a b-plane map with a square window, found in the
// picture; square within a pixel.
FoundFrame square_frame(const Pixels& pixels) {
    const FoundFrame frame = find_frame(pixels);
    EXPECT_TRUE(frame.found) << "no frame found in the picture";
    EXPECT_NEAR(frame.right - frame.left, frame.bottom - frame.top, 1.5) << "the frame is not square";
    return frame;
}

TEST(BPlanePicture, EveryPointHasItsColourAtItsCentre) {
    ScratchDirectory directory;
    constexpr double HALF = 30.0, VALUE_LO = 3.0, VALUE_HI = 6.0;
    constexpr int CELLS = 9;
    const Orbit& o = JUPITER_EJECTION;
    const ProgramResult run = run_program(
        ZELK_MAP_PROGRAM,
        {"--planet", "5", "--bplane", o.bplane_text(), "--case", "asc-post", "--quantity", "a_after", "--cells",
         "9x9", "--xi-range", range_text(-HALF, HALF), "--zeta-range", range_text(-HALF, HALF), "--value-range",
         range_text(VALUE_LO, VALUE_HI), "--resonances", "1", "--data", "grid.csv", "-o", "map.png"},
        directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Pixels pixels = read_pixels(directory.path(), decode(directory.path(), "map.png"));
    ASSERT_FALSE(pixels.rgb.empty()) << "the picture could not be read";
    const std::vector<DataRow> rows = read_data_file(directory.file("grid.csv")).rows;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(CELLS * CELLS));

    const FoundFrame frame = square_frame(pixels);
    const double cell = (frame.right - frame.left) / CELLS;
    std::map<std::string, int> checked;
    int passed_over = 0;
    for (const DataRow& row : rows) {
        const int x = static_cast<int>(frame.left + (row.x + HALF) / (2 * HALF) * (frame.right - frame.left));
        const int y = static_cast<int>(frame.bottom - (row.y + HALF) / (2 * HALF) * (frame.bottom - frame.top));
        if (!uniform_around(pixels, x, y, static_cast<int>(cell / 4))) {
            ++passed_over;
            continue;
        }
        std::string kind = row.outcome;
        Rgb expected{};
        int tolerance = EXACT_TOLERANCE;
        if (row.outcome == "bound") {
            const ValueColour shade = value_colour(std::stod(row.value), VALUE_LO, VALUE_HI);
            expected = shade.colour;
            kind = shade.kind;
            tolerance = shade.tolerance;
        } else {
            for (const OutcomeStyle& style : BPLANE_OUTCOMES) {
                if (style.key == row.outcome) expected = style.colour;
            }
        }
        ++checked[kind];
        EXPECT_LE(channel_distance(pixels.at(x, y), expected), tolerance)
            << "point xi = " << row.x << ", zeta = " << row.y << " (" << kind << ") at pixel (" << x << ", "
            << y << "): expected " << shown(expected) << ", got " << shown(pixels.at(x, y));
    }
    EXPECT_LE(passed_over, CELLS * CELLS / 3) << "too many points with a line across their centre";
    for (const char* kind : {"unbound", "collision", "undefined", "top end", "between"}) {
        EXPECT_GT(checked[kind], 0) << "no " << kind << " point was checked: the test checks less than it claims";
    }
}

// The circle 1:1 of the keyhole orbit, D = 8.56 and R = 9.03 planetary
// radii, in a window of 20 planetary radii each way: the ink of its line
// lies where the circle does, all round.
TEST(BPlanePicture, TheCircleLiesWhereValsecchiCirclePutsIt) {
    ScratchDirectory directory;
    constexpr double HALF = 20.0;
    const Orbit& o = EARTH_KEYHOLES;
    const report::CircleReport circle = report::valsecchi_circle(o.planet, o.a_au, o.e, o.inc_deg, 1, 1);
    ASSERT_EQ(circle.outcome, CircleOutcome::circle);
    const ProgramResult run =
        run_program(ZELK_MAP_PROGRAM,
                    {"--planet", "3", "--bplane", o.bplane_text(), "--case", "desc-post", "--cells", "200x200",
                     "--xi-range", range_text(-HALF, HALF), "--zeta-range", range_text(-HALF, HALF), "--resonances",
                     "1", "-o", "map.png"},
                    directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Pixels pixels = read_pixels(directory.path(), decode(directory.path(), "map.png"));
    ASSERT_FALSE(pixels.rgb.empty());

    const FoundFrame frame = square_frame(pixels);
    const double per_rp = (frame.right - frame.left) / (2 * HALF);
    const Rgb ink = FIXED_PALETTE[SLOT_INK];
    constexpr int INK_TOLERANCE = 60;  // anti-aliased: the line is under 2 px wide
    constexpr int SEARCH_PX = 2;       // how far from the computed place the ink may lie
    int found = 0, tried = 0;
    // Every 15 degrees, but not where the label may sit (the circle's top
    // and bottom).
    for (int degrees = 0; degrees < 360; degrees += 15) {
        if (degrees % 180 > 60 && degrees % 180 < 120) continue;
        const double angle = degrees * PI / 180.0;
        const double xi = circle.radius_rp * std::cos(angle);
        const double zeta = circle.centre_zeta_rp + circle.radius_rp * std::sin(angle);
        const int x = static_cast<int>(frame.left + (xi + HALF) * per_rp);
        const int y = static_cast<int>(frame.bottom - (zeta + HALF) * per_rp);
        bool ink_near = false;
        for (int dy = -SEARCH_PX; dy <= SEARCH_PX && !ink_near; ++dy) {
            for (int dx = -SEARCH_PX; dx <= SEARCH_PX && !ink_near; ++dx) {
                ink_near = channel_distance(pixels.at(x + dx, y + dy), ink) <= INK_TOLERANCE;
            }
        }
        ++tried;
        found += ink_near;
        EXPECT_TRUE(ink_near) << "no line at " << degrees << " degrees round the circle, pixel (" << x << ", " << y << ")";
    }
    EXPECT_EQ(found, tried);
    // And none at its centre, two planetary radii from the line.
    const int centre_x = static_cast<int>(frame.left + HALF * per_rp);
    const int centre_y = static_cast<int>(frame.bottom - (circle.centre_zeta_rp + HALF) * per_rp);
    EXPECT_GT(channel_distance(pixels.at(centre_x, centre_y), ink), INK_TOLERANCE);
}

// A window of 200 planetary radii each way, on which the Earth's collision
// disc (2.29 planetary radii) would be under 3 pixels across: it is drawn
// with LEAST_DISC_SHARE of the window's side (6 planetary radii), filled in
// its colour, and the legend says so; the frame reaches down to the legend.
// At 92 planetary radii with every circle up to 8:8, where the labels once
// piled on the disc, the disc is seen whole: no label lies over it.
TEST(BPlanePicture, TheCollisionDiscIsSeenWholeOnAWideWindow) {
    for (const auto& [half, resonances] : {std::pair{200.0, "1"}, std::pair{92.0, "8"}}) {
        SCOPED_TRACE("half width " + std::to_string(half));
        ScratchDirectory directory;
        const Orbit& o = EARTH_KEYHOLES;
        const ProgramResult run =
            run_program(ZELK_MAP_PROGRAM,
                        {"--planet", "3", "--bplane", o.bplane_text(), "--case", "desc-post", "--xi-range",
                         range_text(-half, half), "--zeta-range", range_text(-half, half), "--resonances",
                         resonances, "-o", "map.png"},
                        directory.path());
        ASSERT_EQ(run.status, 0) << run.err;
        const Pixels pixels = read_pixels(directory.path(), decode(directory.path(), "map.png"));
        ASSERT_FALSE(pixels.rgb.empty());
        const FoundFrame frame = square_frame(pixels);
        const double per_rp = (frame.right - frame.left) / (2 * half);
        const double centre_x = frame.left + half * per_rp, centre_y = frame.bottom - half * per_rp;
        const Rgb disc = BPLANE_OUTCOMES[row_of_outcome(BPlaneOutcome::collision)].colour;
        const double drawn_rp = LEAST_DISC_SHARE * 2 * half;
        // Within the drawn disc (at 200, beyond the true one) and clear of
        // the edge line: the disc's colour all round, and at its centre.
        const double ring_rp = 0.55 * drawn_rp;
        if (half == 200.0) {
            ASSERT_GT(ring_rp, 2.29 * 1.3);
        }
        for (int degrees = 0; degrees < 360; degrees += 30) {
            const double angle = degrees * PI / 180.0;
            const int x = static_cast<int>(std::lround(centre_x + ring_rp * per_rp * std::cos(angle)));
            const int y = static_cast<int>(std::lround(centre_y - ring_rp * per_rp * std::sin(angle)));
            EXPECT_LE(channel_distance(pixels.at(x, y), disc), EXACT_TOLERANCE)
                << degrees << " degrees round, pixel (" << x << ", " << y << "): got " << shown(pixels.at(x, y));
        }
        if (half != 200.0) continue;
        // Outside it, twice its radius away, the map's colours.
        const int outside_x = static_cast<int>(std::lround(centre_x + 2 * drawn_rp * per_rp));
        EXPECT_GT(channel_distance(pixels.at(outside_x, static_cast<int>(centre_y)), disc), EXACT_TOLERANCE);
        // No band of empty page between the frame's axis label and the
        // legend: the frame's bottom lies within 12 % of the page's height
        // of the legend's first row (the numbers and label of the xi axis
        // between).
        constexpr int BOX_RUN_PX = 20;  // the legend's box, not a grey pixel of a text's edge
        int legend_row = -1;
        for (int y = static_cast<int>(frame.bottom) + 1; y < pixels.height && legend_row < 0; ++y) {
            int run_px = 0;
            for (int x = 0; x < pixels.width && legend_row < 0; ++x) {
                run_px = channel_distance(pixels.at(x, y), disc) <= EXACT_TOLERANCE ? run_px + 1 : 0;
                if (run_px >= BOX_RUN_PX) legend_row = y;  // the collision box of the legend
            }
        }
        ASSERT_GE(legend_row, 0) << "no legend box of the collision disc";
        EXPECT_LT(legend_row - frame.bottom, 0.12 * pixels.height);
    }
}

}  // namespace
}  // namespace zelk::map::test

namespace zelk::map::test {
namespace {

// The colour bar's arrows (values beyond its ends) stay within the frame's
// height, below the title: above the frame's top edge nothing has a colour
// but the title's ink (black, grey at its anti-aliased edges).
TEST(BPlanePicture, NothingButTheTitleLiesAboveTheFrame) {
    ScratchDirectory directory;
    const ProgramResult run = run_program(
        ZELK_MAP_PROGRAM,
        {"--planet", "earth", "--bplane", "0.922,0.191,3.33", "--case", "desc-post", "--cells", "90x90", "-o", "map.png"},
        directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Pixels pixels = read_pixels(directory.path(), decode(directory.path(), "map.png"));
    ASSERT_FALSE(pixels.rgb.empty());
    const FoundFrame frame = find_frame(pixels);
    ASSERT_TRUE(frame.found);
    constexpr int MOST_TINT = 12;  // channels of a grey differ by the decoder's rounding at most
    int coloured = 0;
    for (int y = 0; y + 1 < static_cast<int>(frame.top); ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Rgb c = pixels.at(x, y);
            coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > MOST_TINT;
        }
    }
    EXPECT_EQ(coloured, 0) << "coloured pixels above the frame (top at " << frame.top << ")";
}

}  // namespace
}  // namespace zelk::map::test
