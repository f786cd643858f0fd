#include "map/drawing/output_format.h"

#include <array>

#include "common/name_table.h"
#include "common/text_case.h"

namespace zelk::map {

namespace {

struct FormatRow {
    OutputFormat format;
    std::string_view extension;  // after the dot, in any case
    const char* device;          // PLplot's cairo driver
};

constexpr std::array<FormatRow, 3> FORMATS{{
    {OutputFormat::png, "png", "pngcairo"},
    {OutputFormat::svg, "svg", "svgcairo"},
    {OutputFormat::pdf, "pdf", "pdfcairo"},
}};

}  // namespace

std::optional<OutputFormat> format_of_path(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = path.substr(dot + 1);
    for (const FormatRow& row : FORMATS) {
        if (equal_ignoring_case(extension, row.extension)) return row.format;
    }
    return std::nullopt;
}

const char* plplot_device(OutputFormat format) { return row_of(FORMATS, &FormatRow::format, format).device; }

}  // namespace zelk::map
