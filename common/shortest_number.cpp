// The digits come from Dragonbox (Jeon 2020), which finds the shortest
// correctly rounded decimal several times faster than std::to_chars; the
// layout below is std::to_chars's, so that the text is the same.
#include "common/shortest_number.h"

#include <dragonbox/dragonbox.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zelk {

namespace {

// The exponent form's exponent has at least two digits ("e-07").
constexpr int MIN_EXPONENT_DIGITS = 2;

constexpr std::uint64_t POWERS_OF_TEN[] = {1ULL,
                                           10ULL,
                                           100ULL,
                                           1000ULL,
                                           10000ULL,
                                           100000ULL,
                                           1000000ULL,
                                           10000000ULL,
                                           100000000ULL,
                                           1000000000ULL,
                                           10000000000ULL,
                                           100000000000ULL,
                                           1000000000000ULL,
                                           10000000000000ULL,
                                           100000000000000ULL,
                                           1000000000000000ULL,
                                           10000000000000000ULL,
                                           100000000000000000ULL,
                                           1000000000000000000ULL,
                                           10000000000000000000ULL};

// The decimal digits of `number` (1 for 0). log10(2) is about 1233/4096: a
// first guess from the bit width, one comparison to correct it.
int decimal_digits(std::uint64_t number) {
    const int guess = (std::bit_width(number | 1) * 1233) >> 12;
    return guess + (number >= POWERS_OF_TEN[guess] ? 1 : 0);
}

// "00" to "99", two characters a pair: the digits are written two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void write_pair(std::uint32_t pair, char* out) { std::memcpy(out, DIGIT_PAIRS + 2 * pair, 2); }

// Writes the eight decimal digits of `number` (< 10^8, leading zeros
// included) at `out`, by divisions by constants, which compile to
// multiplications.
void write_eight_digits(std::uint32_t number, char* out) {
    const std::uint32_t high = number / 10000;
    const std::uint32_t low = number % 10000;
    write_pair(high / 100, out);
    write_pair(high % 100, out + 2);
    write_pair(low / 100, out + 4);
    write_pair(low % 100, out + 6);
}

// Writes the `count` decimal digits of `number` at `out` (count >= its
// digits; leading zeros fill the rest), from the last digit back.
char* write_digits(std::uint64_t number, int count, char* out) {
    constexpr std::uint32_t CHUNK = 100000000;  // 10^8
    constexpr int CHUNK_DIGITS = 8;
    char* const finish = out + count;
    char* end = finish;
    for (; count >= CHUNK_DIGITS; count -= CHUNK_DIGITS) {
        end -= CHUNK_DIGITS;
        write_eight_digits(static_cast<std::uint32_t>(number % CHUNK), end);
        number /= CHUNK;
    }
    auto rest = static_cast<std::uint32_t>(number);  // fewer than eight digits
    for (; count >= 2; count -= 2) {
        end -= 2;
        write_pair(rest % 100, end);
        rest /= 100;
    }
    if (count == 1) *--end = static_cast<char>('0' + rest);
    return finish;
}

// A whole number in plain notation is written with the digits of its exact
// value, as std::to_chars does (123456789012345683968, not ...680000): of
// the texts of equal length that read back, the nearest.
char* write_whole_number(double magnitude, char* out) {
    int binary_exponent = 0;
    const double fraction = std::frexp(magnitude, &binary_exponent);
    constexpr int MANTISSA_BITS = 53;
    auto whole = static_cast<unsigned __int128>(std::ldexp(fraction, MANTISSA_BITS));
    // The value is whole, so the shift is exact either way; plain notation
    // is only chosen up to about 1e22 < 2^74.
    if (binary_exponent >= MANTISSA_BITS) {
        whole <<= binary_exponent - MANTISSA_BITS;
    } else {
        whole >>= MANTISSA_BITS - binary_exponent;
    }
    char digits[40];
    char* first = digits + sizeof digits;
    do {
        *--first = static_cast<char>('0' + static_cast<int>(whole % 10));
        whole /= 10;
    } while (whole != 0);
    const std::size_t length = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, length);
    return out + length;
}

// Zero and the values that are not finite, as std::to_chars writes them:
// "0", "-0", "inf", "-inf", "nan", "-nan". Spelled out here so that the
// writer needs no std::to_chars for doubles, which some standard libraries
// lack (the web page's).
char* write_special(double value, char* out) {
    if (std::signbit(value)) *out++ = '-';
    const char* text = value == 0.0 ? "0" : std::isinf(value) ? "inf" : "nan";
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

}  // namespace

char* write_shortest(double value, char* out) {
    if (!std::isfinite(value) || value == 0.0) return write_special(value, out);
    if (std::signbit(value)) {
        *out++ = '-';
        value = -value;
    }
    const auto decimal = jkj::dragonbox::to_decimal(value);  // significand x 10^exponent
    const int digits = decimal_digits(decimal.significand);
    const int exponent = decimal.exponent;
    const int scientific_exponent = exponent + digits - 1;

    const int exponent_digits = std::max(MIN_EXPONENT_DIGITS, decimal_digits(static_cast<std::uint64_t>(
                                                                  std::abs(scientific_exponent))));
    const int scientific_length = digits + (digits > 1 ? 1 : 0) + 2 + exponent_digits;
    int plain_length = 0;
    if (exponent >= 0) {
        plain_length = digits + exponent;
    } else if (digits + exponent > 0) {
        plain_length = digits + 1;
    } else {
        plain_length = 2 - exponent;  // "0." and the fraction's digits
    }

    if (plain_length <= scientific_length) {
        if (exponent > 0) return write_whole_number(value, out);
        if (exponent == 0) return write_digits(decimal.significand, digits, out);
        const int whole_digits = digits + exponent;
        if (whole_digits > 0) {
            char* point = write_digits(decimal.significand, digits, out) - (digits - whole_digits);
            std::memmove(point + 1, point, static_cast<std::size_t>(digits - whole_digits));
            *point = '.';
            return out + digits + 1;
        }
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', static_cast<std::size_t>(-whole_digits));
        return write_digits(decimal.significand, digits, out - whole_digits);
    }

    // d.ddde+XX
    write_digits(decimal.significand, digits, out + 1);
    out[0] = out[1];
    if (digits > 1) {
        out[1] = '.';
        out += digits + 1;
    } else {
        out += 1;
    }
    *out++ = 'e';
    *out++ = scientific_exponent < 0 ? '-' : '+';
    return write_digits(static_cast<std::uint64_t>(std::abs(scientific_exponent)), exponent_digits, out);
}

std::string shortest_text(double value) {
    char text[SHORTEST_NUMBER_ROOM];
    return std::string(text, write_shortest(value, text));
}

}  // namespace zelk
