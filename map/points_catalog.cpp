#include "map/points_catalog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"
#include "model/reference_planes.h"

namespace zelk::map {

namespace {

constexpr std::string_view NODE_EMPTY =
    "the node is empty; it is needed to turn the ecliptic inclination to the planet's plane";

// Keeps the objects the map draws and counts the others; reports the rows
// that cannot be read.
class PointsVisitor final : public catalog::CatalogVisitor {
public:
    PointsVisitor(const GridLayout& layout, const std::optional<double>& points_inc_deg,
                  const std::function<void(const std::string&)>& report, PointsSelection& selection)
        : layout_(layout), points_inc_deg_(points_inc_deg), report_(report), selection_(selection) {}

    bool columns(const catalog::CatalogColumns& columns, std::string& /*problem*/) override {
        from_ecliptic_ = columns.node;
        return true;
    }

    bool row(const catalog::CatalogRecord& record) override {
        std::string_view problem = record.problem;
        if (problem.empty() && from_ecliptic_ && std::isnan(record.node_deg)) problem = NODE_EMPTY;
        if (!problem.empty()) {
            report_(selection_.path + ":" + std::to_string(record.line) + ": " + std::string(problem));
            rows_skipped_ = true;
            return true;
        }
        const double inc_deg = from_ecliptic_
                                   ? mutual_inclination_deg(layout_.planet, record.inc_deg, record.node_deg)
                                   : record.inc_deg;
        switch (place_object(record.a_au, record.e, inc_deg, layout_, points_inc_deg_)) {
            case Placement::drawn:
                selection_.drawn.push_back({std::string(record.name), record.line, record.a_au, record.e, inc_deg});
                break;
            case Placement::off_the_map: ++selection_.off_the_map; break;
            case Placement::other_inclination: ++selection_.other_inclination; break;
        }
        return true;
    }

    bool rows_skipped() const { return rows_skipped_; }

private:
    const GridLayout& layout_;
    const std::optional<double>& points_inc_deg_;
    const std::function<void(const std::string&)>& report_;
    PointsSelection& selection_;
    bool from_ecliptic_ = false;
    bool rows_skipped_ = false;
};

// What the end of a catalog means for the map, reported as zelk-table
// reports it.
PointsEnd reported_end(const catalog::CatalogResult& result, const std::string& path,
                       const std::function<void(const std::string&)>& report) {
    using catalog::CatalogEnd;
    const std::string kept = "; the rows before are kept, the rest is missing: fetch the file again";
    switch (result.end) {
        case CatalogEnd::end_of_input:
        case CatalogEnd::stopped: return PointsEnd::whole;
        case CatalogEnd::no_header:
            report(path + ": no header row; the first row must name the columns (a or q, e, i)");
            return PointsEnd::unusable;
        case CatalogEnd::refused:
            report(path + ":" + std::to_string(result.line) + ": " + result.problem);
            return PointsEnd::unusable;
        case CatalogEnd::read_failed:
            report("cannot read '" + path + "': " + std::strerror(result.error));
            return PointsEnd::unusable;
        case CatalogEnd::field_too_long:
            report(path + ":" + std::to_string(result.line) + ": a field runs past " +
                   std::to_string(catalog::MAX_FIELD_BYTES) + " bytes (a quote left open?); the rest of the file is not read");
            return PointsEnd::rows_skipped;
        case CatalogEnd::truncated:
            report(path + ": the compressed file ends early (cut short while downloading?)" + kept);
            return PointsEnd::rows_skipped;
        case CatalogEnd::corrupt:
            report(path + ": the compressed data are damaged (" + result.problem + ")" + kept);
            return PointsEnd::rows_skipped;
    }
    return PointsEnd::unusable;
}

}  // namespace

PointsReading read_points_catalog(const std::string& path, const GridLayout& layout,
                                  const std::optional<double>& points_inc_deg,
                                  const std::function<void(const std::string&)>& report) {
    PointsReading reading;
    reading.selection.path = path;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report("cannot read '" + path + "': " + std::strerror(errno));
        reading.end = PointsEnd::unusable;
        return reading;
    }
    PointsVisitor visitor(layout, points_inc_deg, report, reading.selection);
    catalog::CatalogInput input(fd);
    const catalog::CatalogResult result = catalog::read_catalog(input, catalog::ReadOptions{}, visitor);
    ::close(fd);

    reading.end = reported_end(result, path, report);
    if (reading.end == PointsEnd::unusable) {
        reading.selection = PointsSelection{path, {}, 0, 0};
    } else if (visitor.rows_skipped()) {
        reading.end = PointsEnd::rows_skipped;
    }
    return reading;
}

}  // namespace zelk::map
