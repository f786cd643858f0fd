// The texts of one column of a result, each orbit's as a small number: the
// model's texts are static strings, a handful per column, so a column is
// kept as one byte per orbit until it is written out as numpy strings.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zelk::python {

class TextCodes {
public:
    // The code of `text` (a static string, or nullptr for none), numbered
    // in order of first appearance; texts are told apart by address.
    std::uint8_t code(const char* text) {
        if (!texts_.empty() && text == texts_[last_]) return last_;
        for (std::size_t k = 0; k < texts_.size(); ++k) {
            if (texts_[k] == text) return last_ = static_cast<std::uint8_t>(k);
        }
        if (texts_.size() == MAX_TEXTS) throw std::length_error("more texts in a column than a byte can number");
        texts_.push_back(text);
        return last_ = static_cast<std::uint8_t>(texts_.size() - 1);
    }

    // The texts by code.
    const std::vector<const char*>& texts() const { return texts_; }

private:
    static constexpr std::size_t MAX_TEXTS = 256;
    std::vector<const char*> texts_;
    std::uint8_t last_ = 0;
};

}  // namespace zelk::python
