// Everything one run of zelk-map is asked to make, as plain data: built
// from the command line by build_request, made by make_map.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "map/drawing/figure.h"
#include "map/drawing/point_markers.h"
#include "map/evaluation/ae_map.h"
#include "map/evaluation/ai_map.h"
#include "map/evaluation/bplane_map.h"
#include "map/program/approach_request.h"

namespace zelk::map {

// The known objects of catalogs drawn over a map of orbits.
struct PointsRequest {
    std::vector<std::string> paths;  // catalogs whose objects are drawn (--points)
    // --points-inc (degrees) on an (a, e) map, --points-e on an (a, i) map;
    // nothing: every object on the map.
    std::optional<double> band;
    PointsLook look;  // --marker-size, --marker-alpha, --points-by-value, --label
};

// An (a, e) map, with the known objects of catalogs drawn over it.
struct AeMapRequest {
    AeLayout layout;
    PointsRequest points;
};

// An (a, i) map at one eccentricity, likewise.
struct AiMapRequest {
    AiLayout layout;
    PointsRequest points;
};

// A b-plane map, with the Valsecchi circles drawn over it.
struct BPlaneMapRequest {
    BPlaneLayout layout;
    int largest_resonance = 0;  // the circles k:h with k, h up to this
};

struct MapRequest {
    std::variant<AeMapRequest, AiMapRequest, BPlaneMapRequest, ApproachMapRequest> map;
    PictureRequest picture;
    std::string data_path;         // the map as CSV; empty: none
    std::string points_data_path;  // the drawn objects as CSV; empty: none (no --data or no --points)
    bool show_timings = false;     // report how long evaluating and drawing took
};

}  // namespace zelk::map
