// What a zelk-table run is asked to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog/catalog_format.h"
#include "model/collision/intrinsic_collision.h"
#include "model/constants.h"

namespace zelk::table {

enum class OutputFormat { csv, tsv, jsonl };

enum class ProgressChoice {
    automatic,   // on a terminal, once the run has lasted PROGRESS_DELAY_SECONDS
    from_start,  // on a terminal, from the start
    never,
};

// The plane a catalog's inclinations are measured from.
enum class PlaneChoice {
    automatic,  // the ecliptic when the catalog has a node column, else each planet's
    ecliptic,   // the J2000 ecliptic: converted to each planet's plane (needs the node)
    planet,     // already each planet's own orbital plane
};

struct TableOptions {
    std::vector<std::int32_t> planets;  // empty: each row's planet column
    std::optional<catalog::CatalogFormat> input_format;  // nothing: detected
    PlaneChoice plane = PlaneChoice::automatic;
    OutputFormat format = OutputFormat::csv;
    std::string output_path;       // empty: standard output
    bool strict = false;           // stop at the first row that cannot be read
    bool keep_unreadable = false;  // write rows of outcome "unreadable" for them
    bool header = true;            // write the header row (CSV, TSV)
    bool collision = false;        // the collision probability on the real orbits (--collision)
    ProgressChoice progress = ProgressChoice::automatic;
    std::size_t threads = 0;       // threads evaluating rows with the real geometry; 0: one per processor
    double epoch_centuries = 0;    // the date of the planets' real orbits, Julian centuries from J2000
    std::vector<std::string> inputs;  // "-" is standard input

    // A second body the collision columns take instead of the planet
    // (--target A,E,I; implies collision), and the text as typed, for
    // messages.
    std::optional<CollisionOrbit> target;
    std::string target_text;
    // Populations instead of rows: every pair of the inputs' orbits (--pairs),
    // or every orbit of the inputs against every orbit of a second catalog
    // (--target-catalog FILE), summed up in one summary.
    bool pairs = false;
    std::string target_catalog;  // empty: none
    std::vector<double> bin_edges_kms;  // the speed histogram's bin edges (--bins); empty: none
    // The radius the singular pairs of two small bodies are smoothed over,
    // km (--pair-radius-km): for --target, --pairs and --target-catalog.
    double pair_radius_km = BODY_PAIR_REGULARISATION_KM;

    bool population() const { return pairs || !target_catalog.empty(); }
};

}  // namespace zelk::table
