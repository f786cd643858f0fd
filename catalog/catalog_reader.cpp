#include "catalog/catalog_reader.h"

#include "catalog/delimited_reader.h"
#include "catalog/fixed_width_reader.h"
#include "catalog/text_pieces.h"

namespace zelk::catalog {

namespace {

// How much of the text format detection sees at most: enough for
// MPCORB.DAT's header and a first orbit after it.
constexpr std::size_t DETECTION_BYTES = 64 * 1024;

// Reads the start of the text for detection: until it holds a line feed
// after a line that is not blank, DETECTION_BYTES, or the end.
bool read_start(CatalogInput& input, CatalogVisitor& visitor, std::string& start, CatalogResult& failure) {
    for (;;) {
        if (start.size() >= DETECTION_BYTES) return true;
        if (!visitor.before_read()) {
            failure = catalog_end(CatalogEnd::stopped);
            return false;
        }
        std::string_view piece;
        const std::uint64_t taken = input.bytes_taken();
        const InputStatus status = input.next(piece);
        visitor.bytes_read(input.bytes_taken() - taken);
        switch (status) {
            case InputStatus::interrupted: continue;
            case InputStatus::piece:
            case InputStatus::end:
                start.append(piece);
                if (status == InputStatus::end) return true;
                break;
            case InputStatus::read_failed:
            case InputStatus::truncated:
            case InputStatus::corrupt: failure = input_end(input, status); return false;
        }
        // One line with more than blanks is enough for the delimited formats;
        // the MPC's header wants more, so take what one piece brings.
        const std::size_t last_line_feed = start.rfind('\n');
        if (last_line_feed != std::string::npos && start.find_first_not_of(" \t\r\n") < last_line_feed) return true;
    }
}

// The same catalog's end once more, whatever format read it.
CatalogResult with_format(CatalogResult result, CatalogFormat format) {
    result.format = format;
    return result;
}

}  // namespace

CatalogResult read_catalog(CatalogInput& input, const ReadOptions& options, CatalogVisitor& visitor) {
    std::string start;
    CatalogResult failure;
    // A failure while the start is read (a compressed file cut short within
    // its first lines, say) comes after the whole rows of the start.
    const bool started = read_start(input, visitor, start, failure);
    const CatalogFormat format = options.format.value_or(detect_format(start));
    TextPieces text(input, visitor, std::move(start));
    if (!started) text.end_after_start(std::move(failure));
    switch (format) {
        case CatalogFormat::csv: return with_format(read_delimited(text, ',', options, visitor), format);
        case CatalogFormat::tsv: return with_format(read_delimited(text, '\t', options, visitor), format);
        case CatalogFormat::mpcorb:
        case CatalogFormat::cometels: return with_format(read_fixed_width(text, format, visitor), format);
    }
    return with_format(CatalogResult{}, format);
}

}  // namespace zelk::catalog
