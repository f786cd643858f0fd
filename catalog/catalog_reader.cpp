#include "catalog/catalog_reader.h"

#include "catalog/delimited_reader.h"
#include "catalog/fixed_width_reader.h"
#include "catalog/text_pieces.h"

namespace zelk::catalog {

namespace {

// The same catalog's end once more, whatever format read it.
CatalogResult with_format(CatalogResult result, CatalogFormat format) {
    result.format = format;
    return result;
}

}  // namespace

CatalogResult read_catalog(CatalogInput& input, const ReadOptions& options, CatalogVisitor& visitor) {
    TextPieces text(input, visitor);
    const std::string_view start = text.read_start(start_shows_format);
    const CatalogFormat format = options.format.value_or(detect_format(start));
    switch (format) {
        case CatalogFormat::csv: return with_format(read_delimited(text, ',', options, visitor), format);
        case CatalogFormat::tsv: return with_format(read_delimited(text, '\t', options, visitor), format);
        case CatalogFormat::mpcorb:
        case CatalogFormat::cometels: return with_format(read_fixed_width(text, format, visitor), format);
    }
    return with_format(CatalogResult{}, format);
}

}  // namespace zelk::catalog
