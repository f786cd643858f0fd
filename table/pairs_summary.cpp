#include "table/pairs_summary.h"

#include <cmath>

#include "common/shortest_number.h"

namespace zelk::table {

namespace {

constexpr const char* HEADER = "quantity,value,u_from_kms,u_to_kms\n";

std::string number_text(double value) {
    return std::isnan(value) ? std::string() : shortest_text(value);
}

void add(std::string& out, const char* quantity, const std::string& value, const std::string& from = {},
         const std::string& to = {}) {
    out += quantity;
    out += ',' + value + ',' + from + ',' + to + '\n';
}

void add(std::string& out, const char* quantity, double value) { add(out, quantity, number_text(value)); }
void add(std::string& out, const char* quantity, std::uint64_t count) { add(out, quantity, std::to_string(count)); }

}  // namespace

std::string summary_text(const PopulationSummary& summary) {
    const PopulationCollisions& c = summary.collisions;
    std::string out(HEADER);
    add(out, "bodies", c.bodies);
    if (summary.target_bodies > 0) add(out, "target_bodies", summary.target_bodies);
    add(out, "pairs", c.pairs);
    add(out, "pairs_meeting", c.meeting);
    add(out, "pairs_tangent", c.tangent);
    add(out, "pairs_coplanar", c.coplanar);
    add(out, "pairs_comoving", c.comoving);
    add(out, "regularisation_radius_km", summary.regularisation_radius_km);
    add(out, "p_i_mean_km2yr", c.p_i_mean_km2yr);
    add(out, "p_i_median_km2yr", c.p_i_median_km2yr);
    add(out, "u_mean_kms", c.u_mean_kms);
    add(out, "u_rms_kms", c.u_rms_kms);
    const std::span<const double> edges = summary.bin_edges_kms;
    if (edges.empty()) return out;
    add(out, "u_most_probable_kms", c.u_most_probable_kms);
    for (std::size_t k = 0; k < c.bin_p_i_km2yr.size(); ++k) {
        add(out, "p_i_bin_km2yr", number_text(c.bin_p_i_km2yr[k]), number_text(edges[k]), number_text(edges[k + 1]));
    }
    add(out, "p_i_outside_bins_km2yr", c.outside_p_i_km2yr);
    return out;
}

}  // namespace zelk::table
