#include "table/shortest_number.h"

#if ZELK_TABLE_DRAGONBOX
#include <dragonbox/dragonbox.h>
#endif

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zelk::table {

#if ZELK_TABLE_DRAGONBOX

namespace {

// "00", "01", ..., "99": digits are written two at a time.
constexpr char DIGIT_PAIRS[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Plain integers from 2^53 on are not all doubles: std::to_chars writes the
// double's own integer there, not the shortest digits followed by zeros.
constexpr double FIRST_INEXACT_INTEGER = 9007199254740992.0;  // 2^53

// Digits are written into scratch space ending DIGITS_END bytes in (a
// significand has at most 17 digits), and copied out in blocks of fixed
// size, which compile to a few moves rather than calls to memcpy.
constexpr int DIGITS_END = 24;
constexpr int SCRATCH_BYTES = 48;
constexpr std::size_t BLOCK = 24;  // covers any run of significant digits

constexpr std::uint64_t TEN_TO_THE_8 = 100000000;
constexpr std::uint32_t TEN_TO_THE_4 = 10000;
constexpr std::uint32_t HUNDRED = 100;

void put_pair(char* at, std::uint32_t pair) { std::memcpy(at, DIGIT_PAIRS + 2 * pair, 2); }

// Writes `significand` right to left, ending at `end`; returns the start.
// The low eight digits of a long significand go in 32-bit steps.
char* write_digits_backwards(std::uint64_t significand, char* end) {
    if (significand >= TEN_TO_THE_8) {
        const auto low = static_cast<std::uint32_t>(significand % TEN_TO_THE_8);
        significand /= TEN_TO_THE_8;
        const std::uint32_t upper_four = low / TEN_TO_THE_4;
        const std::uint32_t lower_four = low % TEN_TO_THE_4;
        put_pair(end - 2, lower_four % HUNDRED);
        put_pair(end - 4, lower_four / HUNDRED);
        put_pair(end - 6, upper_four % HUNDRED);
        put_pair(end - 8, upper_four / HUNDRED);
        end -= 8;
    }
    auto rest = static_cast<std::uint32_t>(significand);  // below 10^9 now
    while (rest >= HUNDRED) {
        end -= 2;
        put_pair(end, rest % HUNDRED);
        rest /= HUNDRED;
    }
    if (rest >= 10) {
        end -= 2;
        put_pair(end, rest);
    } else {
        *--end = static_cast<char>('0' + rest);
    }
    return end;
}

char* fallback(double value, char* out) { return std::to_chars(out, out + SHORTEST_NUMBER_ROOM, value).ptr; }

}  // namespace

char* write_shortest(double value, char* out) {
    if (value == 0.0 || !std::isfinite(value)) return fallback(value, out);

    // value = digits x 10^exponent, with the fewest digits.
    const auto decimal = jkj::dragonbox::to_decimal(value);
    char scratch[SCRATCH_BYTES] = {};
    const char* digits = write_digits_backwards(decimal.significand, scratch + DIGITS_END);
    const int count = static_cast<int>(scratch + DIGITS_END - digits);
    const int exponent = decimal.exponent;
    // The exponent of the leading digit: "d.ddde<scientific>".
    const int scientific = exponent + count - 1;

    const int scientific_length = count + (count > 1 ? 1 : 0) + 2 + (std::abs(scientific) >= 100 ? 3 : 2);
    int plain_length = 0;
    if (exponent >= 0) {
        plain_length = count + exponent;  // digits and zeros
    } else if (scientific >= 0) {
        plain_length = count + 1;  // a point among the digits
    } else {
        plain_length = count + 1 - scientific;  // "0." and zeros before the digits
    }
    const bool plain = plain_length <= scientific_length;
    if (plain && exponent > 0 && std::fabs(value) >= FIRST_INEXACT_INTEGER) return fallback(value, out);

    if (decimal.is_negative) *out++ = '-';
    if (plain && exponent >= 0) {
        std::memcpy(out, digits, BLOCK);
        std::memset(out + count, '0', BLOCK);  // plain is never longer than 24 characters
        return out + count + exponent;
    }
    if (plain && scientific >= 0) {
        const int integer_digits = scientific + 1;
        std::memcpy(out, digits, BLOCK);
        out[integer_digits] = '.';
        std::memcpy(out + integer_digits + 1, digits + integer_digits, BLOCK);
        return out + count + 1;
    }
    if (plain) {
        const int zeros = -scientific - 1;  // at most 3: plain is then shorter
        std::memcpy(out, "0.000", 5);
        std::memcpy(out + 2 + zeros, digits, BLOCK);
        return out + 2 + zeros + count;
    }
    out[0] = digits[0];
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, BLOCK);
    out += count > 1 ? count + 1 : 1;
    *out++ = 'e';
    *out++ = scientific < 0 ? '-' : '+';
    auto magnitude = static_cast<std::uint32_t>(std::abs(scientific));
    if (magnitude >= HUNDRED) {
        *out++ = static_cast<char>('0' + magnitude / HUNDRED);
        magnitude %= HUNDRED;
    }
    put_pair(out, magnitude);
    return out + 2;
}

#else

char* write_shortest(double value, char* out) { return std::to_chars(out, out + SHORTEST_NUMBER_ROOM, value).ptr; }

#endif

}  // namespace zelk::table
