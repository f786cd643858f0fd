#include "python/text_column.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace zelk::python {

namespace {

// One distinct text, widened to the column's width.
struct WideText {
    const char* text;
    std::vector<std::uint32_t> units;
};

// The distinct texts (by address: the model's texts are static) in order of
// first appearance.
std::vector<const char*> distinct_texts(const std::vector<const char*>& texts) {
    std::vector<const char*> distinct;
    const char* last = nullptr;
    for (const char* text : texts) {
        if (!distinct.empty() && text == last) continue;
        last = text;
        if (std::find(distinct.begin(), distinct.end(), text) == distinct.end()) distinct.push_back(text);
    }
    return distinct;
}

}  // namespace

py::array text_column(const std::vector<const char*>& texts, std::span<const std::ptrdiff_t> shape) {
    std::vector<WideText> wide;
    std::size_t width = 1;  // numpy has no zero-width unicode dtype
    {
        py::gil_scoped_release unlocked;
        for (const char* text : distinct_texts(texts)) {
            wide.push_back({text, {}});
            if (text != nullptr) width = std::max(width, std::strlen(text));
        }
    }
    for (WideText& entry : wide) {
        entry.units.assign(width, 0);
        if (entry.text == nullptr) continue;
        for (std::size_t k = 0; entry.text[k] != '\0'; ++k) entry.units[k] = static_cast<unsigned char>(entry.text[k]);
    }

    py::array column(py::dtype("U" + std::to_string(width)), std::vector<py::ssize_t>(shape.begin(), shape.end()));
    auto* out = static_cast<std::uint32_t*>(column.mutable_data());
    {
        py::gil_scoped_release unlocked;
        const WideText* hit = wide.empty() ? nullptr : &wide.front();
        for (std::size_t k = 0; k < texts.size(); ++k) {
            if (hit->text != texts[k]) {
                hit = &*std::find_if(wide.begin(), wide.end(), [&](const WideText& w) { return w.text == texts[k]; });
            }
            std::memcpy(out + k * width, hit->units.data(), width * sizeof(std::uint32_t));
        }
    }
    return column;
}

}  // namespace zelk::python
