#include "python/text_column.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "python/result_memory.h"

namespace zelk::python {

py::array text_column(const TextCodes& texts, const std::uint8_t* codes, std::span<const std::ptrdiff_t> shape) {
    std::size_t width = 1;
    for (const char* text : texts.texts()) {
        if (text != nullptr) width = std::max(width, std::strlen(text));
    }
    // Every text widened and padded with zeros to the width, one after the other.
    std::vector<std::uint32_t> wide(texts.texts().size() * width, 0);
    for (std::size_t code = 0; code < texts.texts().size(); ++code) {
        const char* text = texts.texts()[code];
        for (std::size_t k = 0; text != nullptr && text[k] != '\0'; ++k) {
            wide[code * width + k] = static_cast<unsigned char>(text[k]);
        }
    }

    py::array column(py::dtype("U" + std::to_string(width)), std::vector<py::ssize_t>(shape.begin(), shape.end()));
    auto* out = static_cast<std::uint32_t*>(column.mutable_data());
    const auto size = static_cast<std::size_t>(column.size());
    const auto bytes = static_cast<std::size_t>(column.nbytes());
    {
        py::gil_scoped_release unlocked;
        prepare_result_memory(out, bytes);
        for (std::size_t k = 0; k < size; ++k) {
            const std::uint32_t* text = wide.data() + codes[k] * width;
            std::copy(text, text + width, out + k * width);
        }
    }
    return column;
}

}  // namespace zelk::python
