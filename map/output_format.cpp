#include "map/output_format.h"

#include "common/text_case.h"

namespace zelk::map {

std::optional<OutputFormat> format_of_path(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = path.substr(dot + 1);
    if (equal_ignoring_case(extension, "png")) return OutputFormat::png;
    if (equal_ignoring_case(extension, "svg")) return OutputFormat::svg;
    if (equal_ignoring_case(extension, "pdf")) return OutputFormat::pdf;
    return std::nullopt;
}

const char* plplot_device(OutputFormat format) {
    switch (format) {
        case OutputFormat::png: return "pngcairo";
        case OutputFormat::svg: return "svgcairo";
        case OutputFormat::pdf: return "pdfcairo";
    }
    return "pngcairo";
}

}  // namespace zelk::map
