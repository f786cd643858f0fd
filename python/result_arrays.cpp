#include "python/result_arrays.h"

#include <pybind11/pybind11.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <cstdint>

#include "python/result_memory.h"

namespace zelk::python {

namespace {

// The name numpy requires of a memory handler's capsule.
constexpr const char* HANDLER_CAPSULE_NAME = "mem_handler";
constexpr std::uint8_t HANDLER_VERSION = 1;

void* result_malloc(void* /*context*/, std::size_t bytes) {
    return allocate_result_memory(bytes, MemoryContents::any);
}

void* result_calloc(void* /*context*/, std::size_t count, std::size_t element_bytes) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, element_bytes, &bytes)) return nullptr;
    return allocate_result_memory(bytes, MemoryContents::zeroed);
}

void* result_realloc(void* /*context*/, void* data, std::size_t bytes) { return resize_result_memory(data, bytes); }

void result_free(void* /*context*/, void* data, std::size_t /*bytes*/) { release_result_memory(data); }

PyDataMem_Handler RESULT_MEMORY_HANDLER = {
    "zelk_result_memory",
    HANDLER_VERSION,
    {nullptr, result_malloc, result_calloc, result_realloc, result_free},
};

// The handler's capsule, made once and kept for the life of the process:
// every array made on it holds it too.
PyObject* handler_capsule() {
    static PyObject* capsule = nullptr;
    if (capsule == nullptr) {
        if (PyArray_API == nullptr && _import_array() < 0) throw pybind11::error_already_set();
        capsule = PyCapsule_New(&RESULT_MEMORY_HANDLER, HANDLER_CAPSULE_NAME, nullptr);
        if (capsule == nullptr) throw pybind11::error_already_set();
    }
    return capsule;
}

}  // namespace

ResultArrayScope::ResultArrayScope() {
    PyObject* const ours = handler_capsule();  // imports numpy's functions first
    previous_handler_ = PyDataMem_SetHandler(ours);
    if (previous_handler_ == nullptr) throw pybind11::error_already_set();
}

ResultArrayScope::~ResultArrayScope() {
    PyObject* ours = PyDataMem_SetHandler(previous_handler_);
    Py_XDECREF(ours);
    Py_DECREF(previous_handler_);
    if (ours == nullptr) PyErr_Clear();
}

}  // namespace zelk::python
