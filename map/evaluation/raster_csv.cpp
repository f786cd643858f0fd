#include "map/evaluation/raster_csv.h"

#include <string>

#include "map/evaluation/csv_text.h"

namespace zelk::map {

bool write_raster_csv(const Raster& raster, std::FILE* file, const FurtherColumns* further) {
    std::string text;
    for (std::string_view column : {raster.columns.x, raster.columns.y, raster.columns.value}) {
        text += column;
        text += ',';
    }
    text += "outcome";
    if (further != nullptr) text += further->header;
    text += '\n';
    for (int j = 0; j < raster.y_axis.cells; ++j) {
        const double y = raster.y_axis.centre(j);
        for (int i = 0; i < raster.x_axis.cells; ++i) {
            const RasterCell& cell = raster.at(i, j);
            append_number(text, raster.x_axis.centre(i));
            text += ',';
            append_number(text, y);
            end_with_value_and_outcome(text, value_of(cell), raster.outcomes[cell.outcome].key);
            if (further != nullptr) {
                text.pop_back();  // the line break, after the further columns
                further->append(text, raster.x_axis.centre(i), y);
                text += '\n';
            }
        }
        // One row at a time keeps the buffer small for large grids.
        if (!write_out(text, file)) return false;
    }
    return true;
}

}  // namespace zelk::map
