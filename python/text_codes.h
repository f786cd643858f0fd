// The texts of one column of a result, each orbit's as a small number: the
// model's texts are static strings, a handful per column, so a column is
// kept as one byte per orbit until it is made into Python strings.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zelk::python {

class TextCodes {
public:
    // The code of `text` (a static string, or nullptr for none), numbered
    // in order of first appearance; texts are told apart by address. Each
    // call counts one use of the text.
    std::uint8_t code(const char* text) {
        if (texts_.empty() || text != texts_[last_]) last_ = find(text);
        ++uses_[last_];
        return last_;
    }

    // The texts by code, and how many times code() gave each.
    const std::vector<const char*>& texts() const { return texts_; }
    const std::vector<std::size_t>& uses() const { return uses_; }

    // Codes are bytes: at most this many texts in a column.
    static constexpr std::size_t MAX_TEXTS = 256;

    // merge: the texts and uses of `part`, the codes of a later stretch of
    // the same column, added to these: its texts not yet here are numbered
    // on in its order, as code() would have numbered them had the stretch
    // been coded here. Returns, for each code of `part`, the code here.
    std::array<std::uint8_t, MAX_TEXTS> merge(const TextCodes& part) {
        std::array<std::uint8_t, MAX_TEXTS> codes{};
        for (std::size_t k = 0; k < part.texts_.size(); ++k) {
            codes[k] = find(part.texts_[k]);
            uses_[codes[k]] += part.uses_[k];
        }
        return codes;
    }

private:

    std::uint8_t find(const char* text) {
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            if (texts_[k] == text) return static_cast<std::uint8_t>(k);
        }
        if (texts_.size() == MAX_TEXTS) throw std::length_error("more texts in a column than a byte can number");
        texts_.push_back(text);
        uses_.push_back(0);
        return static_cast<std::uint8_t>(texts_.size() - 1);
    }

    std::vector<const char*> texts_;
    std::vector<std::size_t> uses_;
    std::uint8_t last_ = 0;
};

// join_part_codes: the codes of one stretch of a column, coded by `part`,
// made codes of `whole` (TextCodes::merge), in place.
//
// Given:
//   whole        the column's codes so far (of the stretches before)
//   part         the stretch's own
//   codes        the stretch's codes, `count` of them
// Notes: stretches joined in the column's order give the codes, and uses,
//   that coding the whole column in one go would give.
inline void join_part_codes(TextCodes& whole, const TextCodes& part, std::uint8_t* codes, std::size_t count) {
    const std::array<std::uint8_t, TextCodes::MAX_TEXTS> to_whole = whole.merge(part);
    bool same = true;
    for (std::size_t k = 0; k < part.texts().size(); ++k) same = same && to_whole[k] == k;
    if (same) return;
    for (std::size_t k = 0; k < count; ++k) codes[k] = to_whole[codes[k]];
}

}  // namespace zelk::python
