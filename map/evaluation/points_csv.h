// The objects drawn on a map as a CSV file beside the grid's: where each
// lies and what the map's quantity is for its own orbit.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "map/evaluation/ae_map.h"
#include "map/evaluation/points_selection.h"

namespace zelk::map {

// points_data_path: the name of the objects' CSV beside the grid's
// `data_path`: "-points" before the extension of its file name ("grid.csv"
// gives "grid-points.csv", "out/grid" gives "out/grid-points").
std::string points_data_path(const std::string& data_path);

// write_points_csv: the drawn objects of `selections`, catalog after
// catalog, each in its catalog's order.
//
// Writes a header line "file,line,name,a_au,e,i_deg,<value column>,outcome"
// and one line per object: the catalog as given to --points, the line its
// row begins on, its name, a, e and i to the planet's plane (degrees), and
// the map's quantity evaluated for the object's own (a, e, i) exactly as a
// cell there would be (evaluate_orbit_cell), with its outcome; the value is empty
// when the outcome is other than ok. Then the object's report as zelk-table
// writes it (report_fields): the columns of every orbit, those of the
// argument of perihelion when a catalog gives it, and those of the real
// orbits (the MOID, v_inf_kms ...) when a catalog gives the node too; an
// object of a catalog without them has those cells empty. Numbers are in
// the shortest form that reads back to the same double; a text that holds
// a comma, a quote or a line break is quoted (RFC 4180). Returns false
// when writing failed.
bool write_points_csv(const std::vector<PointsSelection>& selections, const PointsPlane& plane, std::FILE* file);

}  // namespace zelk::map
