#include "python/text_column.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "python/result_memory.h"

namespace zelk::python {

namespace {

// Characters copied at a time: a constant, so that each copy is a few vector
// moves rather than a call.
constexpr std::size_t CHUNK_CHARACTERS = 16;

// Writes `count` rows of `width` characters, row k the text of codes[k]
// from `wide` (each text padded with zeros to `padded` characters, a
// multiple of CHUNK_CHARACTERS, at least `width`). Whole chunks may run past
// a row into the rows after it, which are written later; the last rows,
// whose chunks would run past the end, are written exactly.
void write_rows(const std::uint8_t* codes, std::size_t count, const std::vector<char32_t>& wide, std::size_t width,
                std::size_t padded, char32_t* out) {
    const std::size_t exact_rows = std::min(count, (padded + width - 1) / width);
    for (std::size_t k = 0; k < count - exact_rows; ++k) {
        const char32_t* text = wide.data() + codes[k] * padded;
        for (std::size_t c = 0; c < padded; c += CHUNK_CHARACTERS) {
            std::memcpy(out + k * width + c, text + c, CHUNK_CHARACTERS * sizeof(char32_t));
        }
    }
    for (std::size_t k = count - exact_rows; k < count; ++k) {
        const char32_t* text = wide.data() + codes[k] * padded;
        std::copy(text, text + width, out + k * width);
    }
}

}  // namespace

py::array text_column(const TextCodes& texts, const std::uint8_t* codes, std::span<const std::ptrdiff_t> shape) {
    std::size_t width = 1;
    for (const char* text : texts.texts()) {
        if (text != nullptr) width = std::max(width, std::strlen(text));
    }
    // Every text widened and padded with zeros, one after the other.
    const std::size_t padded = (width + CHUNK_CHARACTERS - 1) / CHUNK_CHARACTERS * CHUNK_CHARACTERS;
    std::vector<char32_t> wide(texts.texts().size() * padded, 0);
    for (std::size_t code = 0; code < texts.texts().size(); ++code) {
        const char* text = texts.texts()[code];
        for (std::size_t k = 0; text != nullptr && text[k] != '\0'; ++k) {
            wide[code * padded + k] = static_cast<unsigned char>(text[k]);
        }
    }

    py::array column(py::dtype("U" + std::to_string(width)), std::vector<py::ssize_t>(shape.begin(), shape.end()));
    auto* out = static_cast<char32_t*>(column.mutable_data());
    const auto size = static_cast<std::size_t>(column.size());
    const auto bytes = static_cast<std::size_t>(column.nbytes());
    {
        py::gil_scoped_release unlocked;
        prepare_result_memory(out, bytes);
        write_rows(codes, size, wide, width, padded, out);
    }
    return column;
}

}  // namespace zelk::python
