// One axis of a map: equal cells from one end to the other, each evaluated
// at its centre.
#pragma once

namespace zelk::map {

// `cells` equal cells from lo to hi, equal in log10 of the value when
// `logarithmic`. Each cell is evaluated at its centre, so the ends
// themselves are never evaluated.
struct Axis {
    double lo = 0;
    double hi = 0;
    int cells = 0;
    bool logarithmic = false;

    // Centre of cell `index` (0 .. cells-1), in the axis's unit.
    double centre(int index) const;
    // Where `value` lies on the drawn axis: log10(value) when logarithmic.
    double drawn(double value) const;
};

}  // namespace zelk::map
