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

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#if !defined(__cpp_lib_to_chars)
namespace std {
// std::from_chars for doubles (general format), which libc++ 13 lacks: the
// text the function takes ("-" or nothing; digits with an optional point and
// exponent, "inf", "infinity" or "nan" in any case) is found here, its value
// comes from strtod, correctly rounded like std::from_chars. A finite text
// whose value overflows to infinity or underflows to zero is out of range
// and leaves `value` as it was, as the C++ library of the native build does.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    const auto starts = [&](const char* p, const char* word) {
        for (; *word != '\0'; ++p, ++word) {
            if (p == last || lower(*p) != *word) return false;
        }
        return true;
    };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const char* p = first;
    if (p != last && *p == '-') ++p;
    bool special = false;
    bool nonzero = false;
    if (starts(p, "infinity")) {
        p += 8;
        special = true;
    } else if (starts(p, "inf")) {
        p += 3;
        special = true;
    } else if (starts(p, "nan")) {
        p += 3;
        special = true;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) ++q;
            if (q != last && *q == ')') p = q + 1;
        }
    } else {
        const char* digits_start = p;
        while (p != last && digit(*p)) nonzero |= *p++ != '0';
        std::size_t count = static_cast<std::size_t>(p - digits_start);
        if (p != last && *p == '.') {
            ++p;
            const char* fraction_start = p;
            while (p != last && digit(*p)) nonzero |= *p++ != '0';
            count += static_cast<std::size_t>(p - fraction_start);
        }
        if (count == 0) return {first, errc::invalid_argument};
        if (p != last && (*p == 'e' || *p == 'E')) {
            const char* q = p + 1;
            if (q != last && (*q == '+' || *q == '-')) ++q;
            if (q != last && digit(*q)) {
                while (q != last && digit(*q)) ++q;
                p = q;
            }
        }
    }
    const std::string text(first, p);
    const double read = std::strtod(text.c_str(), nullptr);
    if (!special && (std::isinf(read) || (read == 0 && nonzero))) return {p, errc::result_out_of_range};
    value = read;
    return {p, errc{}};
}
}  // namespace std
#endif
