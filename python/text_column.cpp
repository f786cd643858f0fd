#include "python/text_column.h"

#include <array>
#include <vector>

#include "python/result_memory.h"

namespace zelk::python {

namespace {

// Adds `count` references to `text` at once: what `count` Py_INCREFs do.
// (Where reference counts are immortal, 3.12 and later, setting one does
// nothing, as Py_INCREF does nothing.)
void add_references(PyObject* text, Py_ssize_t count) {
#ifdef Py_GIL_DISABLED
    for (Py_ssize_t k = 0; k < count; ++k) Py_INCREF(text);
#else
    Py_SET_REFCNT(text, Py_REFCNT(text) + count);
#endif
}

}  // namespace

py::array text_column(const TextCodes& texts, const std::uint8_t* codes, std::span<const std::ptrdiff_t> shape) {
    // The shared str of each text, held here until the array holds it.
    std::vector<py::object> strings;
    std::array<PyObject*, TextCodes::MAX_TEXTS> by_code{};
    for (const char* text : texts.texts()) {
        strings.push_back(py::reinterpret_steal<py::object>(PyUnicode_InternFromString(text ? text : "")));
        if (!strings.back()) throw py::error_already_set();
        by_code[strings.size() - 1] = strings.back().ptr();
    }

    // Zeroed: every element None until written (numpy reads NULL as None).
    py::array column(py::dtype("O"), std::vector<py::ssize_t>(shape.begin(), shape.end()));
    auto* out = static_cast<PyObject**>(column.mutable_data());
    const auto size = static_cast<std::size_t>(column.size());
    {
        py::gil_scoped_release unlocked;
        prepare_result_memory(out, size * sizeof(PyObject*));
        for (std::size_t k = 0; k < size; ++k) out[k] = by_code[codes[k]];
    }
    for (std::size_t code = 0; code < strings.size(); ++code) {
        add_references(by_code[code], static_cast<Py_ssize_t>(texts.uses()[code]));
    }
    return column;
}

}  // namespace zelk::python
