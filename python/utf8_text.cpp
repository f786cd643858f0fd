#include "python/utf8_text.h"

#include <cstdint>

namespace zelk::python {

namespace {

// A well-formed sequence (the Unicode Standard, table 3-7, "Well-Formed
// UTF-8 Byte Sequences"): its length, the bits its first byte gives, and the
// range of its second byte (the others are 0x80..0xBF).
struct SequenceForm {
    std::size_t length;  // 0: the byte begins no sequence
    char32_t lead_bits;
    unsigned char second_low, second_high;
};

SequenceForm form_of(unsigned char lead) {
    if (lead < 0x80) return {1, lead, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {2, lead & 0x1Fu, 0x80, 0xBF};
    if (lead == 0xE0) return {3, 0x0, 0xA0, 0xBF};            // no overlong forms
    if (lead == 0xED) return {3, 0xD, 0x80, 0x9F};            // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF) return {3, lead & 0x0Fu, 0x80, 0xBF};
    if (lead == 0xF0) return {4, 0x0, 0x90, 0xBF};            // no overlong forms
    if (lead >= 0xF1 && lead <= 0xF3) return {4, lead & 0x07u, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 0x4, 0x80, 0x8F};            // nothing past U+10FFFF
    return {0, 0, 0, 0};
}

}  // namespace

std::size_t widen_utf8(std::string_view text, char32_t* out) {
    std::size_t count = 0;
    std::size_t k = 0;
    while (k < text.size()) {
        const SequenceForm form = form_of(static_cast<unsigned char>(text[k]));
        char32_t character = form.lead_bits;
        std::size_t taken = 1;  // the bytes that fit the form so far
        for (; taken < form.length && k + taken < text.size(); ++taken) {
            const auto byte = static_cast<unsigned char>(text[k + taken]);
            const unsigned char low = taken == 1 ? form.second_low : 0x80;
            const unsigned char high = taken == 1 ? form.second_high : 0xBF;
            if (byte < low || byte > high) break;
            character = (character << 6) | (byte & 0x3Fu);
        }
        if (form.length == 0 || taken < form.length) character = REPLACEMENT_CHARACTER;
        if (out != nullptr) out[count] = character;
        ++count;
        k += taken;
    }
    return count;
}

}  // namespace zelk::python
