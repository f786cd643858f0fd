// A column of values that grows without moving them: chunks on the result
// memory, each as large as everything before it (up to a limit), so that a
// catalog of any length is collected without copying and on huge pages.
// No Python here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "python/result_memory.h"

namespace zelk::python {

// The first chunk's bytes: small catalogs take little memory.
inline constexpr std::size_t FIRST_CHUNK_BYTES = std::size_t{1} << 15;
// The largest chunk's bytes: a whole number of huge pages.
inline constexpr std::size_t LARGEST_CHUNK_BYTES = std::size_t{1} << 23;

template <typename T>
class ChunkedColumn {
public:
    void push_back(const T& value) {
        if (used_ == capacity_) add_chunk(1);
        chunks_.back()[used_++] = value;
        ++size_;
    }

    std::size_t size() const { return size_; }

    // Copies the values, in order, to `out` (size() of them).
    void copy_to(T* out) const {
        std::size_t left = size_;
        for (const ResultBuffer<T>& chunk : chunks_) {
            const std::size_t count = std::min(left, chunk_capacity(chunk));
            std::memcpy(out, chunk.get(), count * sizeof(T));
            out += count;
            left -= count;
        }
    }

    // Calls visit(value) for each value, in order.
    template <typename Visit>
    void for_each(Visit&& visit) const {
        std::size_t left = size_;
        for (const ResultBuffer<T>& chunk : chunks_) {
            const std::size_t count = std::min(left, chunk_capacity(chunk));
            for (std::size_t k = 0; k < count; ++k) visit(chunk[k]);
            left -= count;
        }
    }

    // Gives the memory back.
    void clear() { *this = ChunkedColumn(); }

protected:
    // Makes a chunk for at least `count` more values the last one.
    void add_chunk(std::size_t count) {
        const std::size_t grown = std::clamp(size_ * sizeof(T), FIRST_CHUNK_BYTES, LARGEST_CHUNK_BYTES) / sizeof(T);
        capacity_ = std::max(grown, count);
        chunks_.push_back(result_buffer<T>(capacity_));
        capacities_.push_back(capacity_);
        used_ = 0;
    }

    std::size_t chunk_capacity(const ResultBuffer<T>& chunk) const {
        return capacities_[static_cast<std::size_t>(&chunk - chunks_.data())];
    }

    std::vector<ResultBuffer<T>> chunks_;
    std::vector<std::size_t> capacities_;
    std::size_t used_ = 0;      // values in the last chunk
    std::size_t capacity_ = 0;  // the last chunk's
    std::size_t size_ = 0;
};

// Where TextChunks keeps a text.
struct TextPlace {
    std::uint32_t chunk;
    std::uint32_t offset;
    std::uint32_t length;
};

// Texts one after another, each whole in one chunk, so that a text is read
// back as one view. Each text must be shorter than 4 GiB.
class TextChunks : private ChunkedColumn<char> {
public:
    // Keeps `text`; returns where it is, for text().
    TextPlace append(std::string_view text) {
        if (chunks_.empty() || capacity_ - used_ < text.size()) add_chunk(text.size());
        const TextPlace place{static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(used_),
                              static_cast<std::uint32_t>(text.size())};
        std::memcpy(chunks_.back().get() + used_, text.data(), text.size());
        used_ += text.size();
        size_ += text.size();
        return place;
    }

    std::string_view text(TextPlace place) const {
        return {chunks_[place.chunk].get() + place.offset, place.length};
    }

    void clear() { ChunkedColumn<char>::clear(); }
};

}  // namespace zelk::python
