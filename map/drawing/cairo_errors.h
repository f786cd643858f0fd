// What cairo itself knows of a picture gone wrong. PLplot's cairo driver
// never looks at cairo's error state: when memory runs out, the image
// surface or a drawing context stops drawing (the map, its frame and its
// colour bar go missing) or the PNG is written empty, and PLplot reports
// nothing. zelk-map defines, in the executable, the two cairo functions the
// driver ends its work with, cairo_destroy and
// cairo_surface_write_to_png_stream, and exports them (map/cairo_calls.list)
// so that the driver's calls come here first: each notes an error state
// before passing the call on to cairo.
#pragma once

#include <string>

namespace zelk::map {

// Starts a picture with no error noted.
void forget_cairo_errors();

// cairo's words for the first error noted since forget_cairo_errors, with
// the likely cause when memory ran out; empty when there was none.
std::string noted_cairo_error();

// What a picture that does not fit in the memory a run may take is told
// by: cairo's words for it, with the likely cause.
std::string out_of_memory_text();

}  // namespace zelk::map
