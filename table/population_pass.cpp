#include "table/population_pass.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "catalog/catalog_end.h"
#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"
#include "common/end_signals.h"
#include "common/exit_status.h"
#include "common/shortest_number.h"
#include "common/worker_threads.h"
#include "model/constants.h"
#include "report/real_collision.h"
#include "table/pair_population.h"
#include "table/pairs_summary.h"

namespace zelk::table {

namespace {

constexpr int STANDARD_INPUT = 0;


// Why an orbit read has no collision probability, or nothing: the
// kernel takes ellipses, inclinations 0..180 degrees.
std::optional<std::string> not_an_ellipse(const OrbitElements& elements) {
    const char* rule = "; only ellipses (a > 0, 0 <= e < 1, 0 <= i <= 180 degrees) have a collision probability: "
                       "the row is left out of the pairs";
    if (!(elements.e >= 0.0 && elements.e < 1.0)) return "e = " + shortest_text(elements.e) + rule;
    if (!(elements.a_au > 0.0)) return "a = " + shortest_text(elements.a_au) + rule;
    if (!(elements.inc_deg >= 0.0 && elements.inc_deg <= DEGREES_PER_HALF_TURN)) {
        return "i = " + shortest_text(elements.inc_deg) + rule;
    }
    return std::nullopt;
}

// Takes the orbits of one catalog: a, e and i as the catalog gives them
// (i to its own reference plane, the ecliptic for the MPC's and JPL's).
class OrbitCollector final : public catalog::CatalogVisitor {
public:
    OrbitCollector(std::string file, bool strict, std::vector<CollisionOrbit>& orbits, Diagnostics& diagnostics,
                   ProgressLine& progress)
        : file_(std::move(file)), strict_(strict), orbits_(orbits), diagnostics_(diagnostics), progress_(progress) {}

    bool before_read() override { return !end_requested(); }
    void bytes_read(std::uint64_t bytes) override { progress_.bytes_read(bytes); }
    bool states(std::string& problem) override {
        problem = "a file of state vectors (its header names planet, jd_tdb, x ... planet_vz), not a catalog of "
                  "orbits; the pairs take orbits (a, e, i)";
        return false;
    }
    bool row(const catalog::CatalogRecord& record) override {
        progress_.row_done();
        std::string problem = catalog::row_problem(record, false);
        if (problem.empty()) {
            if (const auto fault = not_an_ellipse(record.elements)) problem = *fault;
        }
        if (!problem.empty()) {
            diagnostics_.row_problem(file_, record.line, problem);
            rows_skipped_ = true;
            stopped_strictly_ = strict_;
            return !strict_;
        }
        orbits_.push_back({record.elements.a_au, record.elements.e, record.elements.inc_deg});
        ++orbits_read_;
        return !end_requested();
    }

    bool rows_skipped() const { return rows_skipped_; }
    bool stopped_strictly() const { return stopped_strictly_; }
    std::uint64_t orbits_read() const { return orbits_read_; }

private:
    std::string file_;
    bool strict_;
    std::vector<CollisionOrbit>& orbits_;
    Diagnostics& diagnostics_;
    ProgressLine& progress_;
    bool rows_skipped_ = false;
    bool stopped_strictly_ = false;
    std::uint64_t orbits_read_ = 0;
};

// Reads the orbits of one catalog into `orbits`. Returns false when the
// run must stop after it.
bool read_orbits(const std::string& argument, const TableOptions& options, std::vector<CollisionOrbit>& orbits,
                 Diagnostics& diagnostics, ProgressLine& progress, int& status) {
    const bool standard = argument == "-";
    const std::string name = standard ? "<stdin>" : argument;
    int fd = STANDARD_INPUT;
    if (!standard) {
        fd = open(argument.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && end_requested()) return false;
        if (fd < 0) {
            diagnostics.system_error(name, errno);
            status = std::max(status, EXIT_TROUBLE);
            return false;
        }
    }
    catalog::ReadOptions read_options;
    read_options.format = options.input_format;
    OrbitCollector collector(name, options.strict, orbits, diagnostics, progress);
    catalog::CatalogInput input(fd);
    const catalog::CatalogResult result = catalog::read_catalog(input, read_options, collector);
    if (fd != STANDARD_INPUT) close(fd);
    const catalog::EndReport report = catalog::report_end(result, name, collector.orbits_read());
    if (!report.message.empty()) diagnostics.say(report.message);
    const int end_status = catalog::end_status(report.kind);
    status = std::max(status, end_status);
    if (collector.rows_skipped()) status = std::max(status, EXIT_ROWS_SKIPPED);
    if (collector.stopped_strictly() || end_requested()) return false;
    // A catalog that cannot be used would leave a population other than
    // the one asked for: no summary.
    return end_status != EXIT_TROUBLE && !(end_status != EXIT_DONE && options.strict);
}

// The smallest perihelion and largest aphelion distance of `orbits`, au.
std::pair<double, double> radial_reach(const std::vector<CollisionOrbit>& orbits) {
    double q_min = INFINITY, q_max = 0;
    for (const CollisionOrbit& o : orbits) {
        q_min = std::min(q_min, o.a_au * (1.0 - o.e));
        q_max = std::max(q_max, o.a_au * (1.0 + o.e));
    }
    return {q_min, q_max};
}

}  // namespace

std::optional<std::string> population_summary(const TableOptions& options, Diagnostics& diagnostics,
                                              ProgressLine& progress, int& status) {
    std::vector<CollisionOrbit> first;
    for (const std::string& argument : options.inputs) {
        if (!read_orbits(argument, options, first, diagnostics, progress, status)) return std::nullopt;
    }
    std::vector<CollisionOrbit> second;
    const bool across = !options.target_catalog.empty();
    if (across && !read_orbits(options.target_catalog, options, second, diagnostics, progress, status)) {
        return std::nullopt;
    }
    if (across && (first.empty() || second.empty())) {
        diagnostics.say(std::string("--target-catalog: no pair to take: ") +
                        (first.empty() ? "the inputs give no orbit" : "the target catalog gives no orbit"));
        status = EXIT_TROUBLE;
        return std::nullopt;
    }
    if (!across && first.size() < 2) {
        diagnostics.say("--pairs: no pair to take: the inputs give " +
                        std::string(first.empty() ? "no orbit" : "only one orbit") +
                        ": a pair needs two (all the inputs together are the population)");
        status = EXIT_TROUBLE;
        return std::nullopt;
    }

    PopulationRequest request;
    request.first = first;
    request.second = second;
    request.regularisation_radius_au = report::regularisation_radius_au(options.pair_radius_km);
    request.bin_edges_kms = options.bin_edges_kms;
    request.threads = options.threads != 0 ? options.threads : processors_available();
    progress.count("pairs", population_pairs(first.size(), second.size()));
    const auto collisions = population_collisions(request, [&](std::uint64_t done) {
        progress.set_done(done);
        return !end_requested();
    });
    if (!collisions) return std::nullopt;

    if (collisions->meeting == 0) {
        // A result all the same (P_i = 0), but one a user should know.
        const auto [q_first, Q_first] = radial_reach(first);
        std::string message = "no pair of orbits comes to the same distance from the Sun: P_i is 0 for all " +
                              std::to_string(collisions->pairs) + " pairs, and there are no impact speeds";
        if (across) {
            const auto [q_second, Q_second] = radial_reach(second);
            message += " (the inputs reach " + shortest_text(q_first) + " to " + shortest_text(Q_first) +
                       " au from the Sun, the target catalog " + shortest_text(q_second) + " to " +
                       shortest_text(Q_second) + " au)";
        }
        diagnostics.say(message);
    }
    return summary_text({*collisions, across ? second.size() : 0, options.pair_radius_km, options.bin_edges_kms});
}

}  // namespace zelk::table
