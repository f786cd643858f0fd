// What the page's standard library (emscripten's libc++ 13) lacks of C++20
// and the shared sources use, included before every source of the page.
#pragma once

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// The compiler's builtin, which std::bit_cast is in the libraries that have it.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
