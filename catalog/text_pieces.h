// The text of a catalog piece by piece, the start that format detection
// looked at first, then the rest from the input. Readers of every format
// take their text from here.
#pragma once

#include <string>
#include <string_view>

#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"

namespace zelk::catalog {

class TextPieces {
public:
    TextPieces(CatalogInput& input, CatalogVisitor& visitor, std::string start)
        : input_(input), visitor_(visitor), start_(std::move(start)) {}

    // The next piece, valid until the next call: true, or false at the end
    // of the text or when reading stopped (then `end` says how).
    bool next(std::string_view& piece, CatalogResult& end);

    // Ends the text after the start with `failure`, which came while the
    // start was read.
    void end_after_start(CatalogResult failure) {
        failure_ = std::move(failure);
        failed_ = true;
    }

private:
    CatalogInput& input_;
    CatalogVisitor& visitor_;
    std::string start_;
    bool start_given_ = false;
    bool ended_ = false;
    bool failed_ = false;
    CatalogResult failure_;
};

// The result for an input that ended with `status` (not piece).
CatalogResult input_end(const CatalogInput& input, InputStatus status);

}  // namespace zelk::catalog
