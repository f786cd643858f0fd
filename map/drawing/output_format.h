// The picture formats zelk-map writes, chosen by the output file's extension.
#pragma once

#include <optional>
#include <string_view>

namespace zelk::map {

enum class OutputFormat { png, svg, pdf };

// The format named by `path`'s extension (.png, .svg, .pdf in any case), or
// nothing.
std::optional<OutputFormat> format_of_path(std::string_view path);

// PLplot's device for the format (the cairo drivers).
const char* plplot_device(OutputFormat format);

}  // namespace zelk::map
