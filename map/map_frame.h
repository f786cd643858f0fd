// The map's frame: viewport and window, axes with ticks and labels, title.
#pragma once

#include <string>

#include "map/grid.h"

namespace zelk::map {

// Sets the viewport and the window (a in its drawn coordinate, e) for the
// cells and lines.
void set_map_window(const Grid& grid);

// Draws the box, ticks, numbers and axis labels, and `title` above.
void draw_frame(const Grid& grid, const std::string& title);

}  // namespace zelk::map
