#include "map/drawing/cairo_errors.h"

#include <dlfcn.h>

#include <atomic>

namespace zelk::map {

namespace {

// cairo's status codes that matter here (cairo.h: cairo_status_t).
constexpr int CAIRO_SUCCESS = 0;
constexpr int CAIRO_NO_MEMORY = 1;
// Stands for "cairo could not be reached to pass a call on".
constexpr int CAIRO_UNREACHABLE = -1;

// The first error status noted, or CAIRO_SUCCESS. Atomic: the drawing
// library may end a context on a thread of its own.
std::atomic<int> first_error{CAIRO_SUCCESS};

void note(int status) {
    int none = CAIRO_SUCCESS;
    if (status != CAIRO_SUCCESS) first_error.compare_exchange_strong(none, status);
}

// cairo's own functions, from the library the driver loaded (in its own
// scope, so looked up by name, not as the next definition).
template <typename Function>
Function* cairo_function(const char* name) {
    static void* const library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_NOLOAD);
    return library == nullptr ? nullptr : reinterpret_cast<Function*>(dlsym(library, name));
}

}  // namespace

void forget_cairo_errors() { first_error = CAIRO_SUCCESS; }

std::string noted_cairo_error() {
    const int status = first_error;
    if (status == CAIRO_SUCCESS) return {};
    if (status == CAIRO_UNREACHABLE) return "the cairo library could not be reached to finish the picture";
    const auto words = cairo_function<const char*(int)>("cairo_status_to_string");
    if (status == CAIRO_NO_MEMORY) return out_of_memory_text();
    return words != nullptr ? words(status) : "cairo error " + std::to_string(status);
}

std::string out_of_memory_text() {
    return "out of memory (the picture needs more memory than this run may take: a smaller --size, or a higher "
           "limit on memory, ulimit -v)";
}

}  // namespace zelk::map

// The driver's calls. The types are cairo's opaque pointers and its status
// (an enum, passed as int); C linkage names them by name alone.
extern "C" {

void cairo_destroy(void* context) {
    using zelk::map::cairo_function;
    static const auto status = cairo_function<int(void*)>("cairo_status");
    static const auto target = cairo_function<void*(void*)>("cairo_get_target");
    static const auto surface_status = cairo_function<int(void*)>("cairo_surface_status");
    static const auto destroy = cairo_function<void(void*)>("cairo_destroy");
    if (status == nullptr || target == nullptr || surface_status == nullptr || destroy == nullptr) {
        zelk::map::note(zelk::map::CAIRO_UNREACHABLE);
        return;
    }
    if (context != nullptr) {
        zelk::map::note(status(context));
        zelk::map::note(surface_status(target(context)));
    }
    destroy(context);
}

using CairoWrite = int(void* closure, const unsigned char* data, unsigned int length);

int cairo_surface_write_to_png_stream(void* surface, CairoWrite* write, void* closure) {
    static const auto write_png =
        zelk::map::cairo_function<int(void*, CairoWrite*, void*)>("cairo_surface_write_to_png_stream");
    if (write_png == nullptr) {
        zelk::map::note(zelk::map::CAIRO_UNREACHABLE);
        return zelk::map::CAIRO_NO_MEMORY;
    }
    const int result = write_png(surface, write, closure);
    zelk::map::note(result);
    return result;
}

}  // extern "C"
