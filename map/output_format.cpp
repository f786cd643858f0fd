#include "map/output_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace zelk::map {

std::optional<OutputFormat> format_of_path(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string extension(path.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png") return OutputFormat::png;
    if (extension == "svg") return OutputFormat::svg;
    if (extension == "pdf") return OutputFormat::pdf;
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
