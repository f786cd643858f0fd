// The texts of one column of a result, each orbit's as a small number: the
// model's texts are static strings, a handful per column, so a column is
// kept as one byte per orbit until it is made into Python strings.
#pragma once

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

}  // namespace zelk::python
