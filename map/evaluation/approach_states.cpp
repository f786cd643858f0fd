#include "map/evaluation/approach_states.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "catalog/catalog_end.h"
#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"
#include "common/exit_status.h"
#include "model/planets.h"
#include "report/names.h"

namespace zelk::map {

namespace {

class ApproachVisitor final : public catalog::CatalogVisitor {
public:
    ApproachVisitor(const std::string& path, std::int32_t planet,
                    const std::function<void(const std::string&)>& report, std::vector<ReadApproach>& approaches)
        : path_(path), planet_(planet), report_(report), approaches_(approaches) {}

    bool columns(const catalog::CatalogColumns& /*columns*/, std::string& problem) override {
        problem = "a catalog of orbits, not a file of states: its header must name planet, jd_tdb, x, y, z, vx, "
                  "vy, vz, planet_x, planet_y, planet_z, planet_vx, planet_vy and planet_vz";
        return false;
    }
    bool states(std::string& /*problem*/) override { return true; }
    bool row(const catalog::CatalogRecord& /*record*/) override { return false; }

    bool state_row(const catalog::StateRecord& record) override {
        if (!record.problem.empty()) return skip(record.line, std::string(record.problem));
        if (record.planet != planet_) {
            return skip(record.line, "the approach is to " + std::string(short_name(planet_row(record.planet))) +
                                         ", and the map is of " + std::string(short_name(planet_row(planet_))));
        }
        const ApproachBPlane approach = approach_bplane(record.planet, record.body, record.planet_state);
        if (approach.check != ApproachCheck::defined) {
            return skip(record.line, std::string("the approach has no b-plane: ") + report::name_of(approach.check));
        }
        ++read_;
        approaches_.push_back({std::string(record.name), record.planet, approach});
        return true;
    }

    bool rows_skipped() const { return rows_skipped_; }
    std::uint64_t read() const { return read_; }

private:
    bool skip(std::uint64_t line, const std::string& problem) {
        report_(catalog::row_message(path_, line, problem));
        rows_skipped_ = true;
        return true;
    }

    const std::string& path_;
    std::int32_t planet_;
    const std::function<void(const std::string&)>& report_;
    std::vector<ReadApproach>& approaches_;
    bool rows_skipped_ = false;
    std::uint64_t read_ = 0;
};

}  // namespace

ApproachReading read_approaches(const std::string& path, std::int32_t planet,
                                const std::function<void(const std::string&)>& report) {
    ApproachReading reading;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        report("cannot read '" + path + "': " + std::strerror(errno));
        reading.status = EXIT_TROUBLE;
        return reading;
    }
    ApproachVisitor visitor(path, planet, report, reading.approaches);
    catalog::CatalogInput input(fd);
    const catalog::CatalogResult result = catalog::read_catalog(input, catalog::ReadOptions{}, visitor);
    ::close(fd);
    const catalog::EndReport end = catalog::report_end(result, path, visitor.read());
    if (!end.message.empty()) report(end.message);
    reading.status = catalog::end_status(end.kind);
    if (reading.status == EXIT_TROUBLE) {
        reading.approaches.clear();
    } else if (visitor.rows_skipped()) {
        reading.status = std::max(reading.status, EXIT_ROWS_SKIPPED);
    }
    return reading;
}

}  // namespace zelk::map
