// CSV and TSV catalogs: a header row naming the columns, then one row per
// orbit, read with libcsv (RFC 4180: quoted fields may hold delimiters,
// doubled quotes and line breaks). Lines that begin with "#" outside a
// quoted field are comments; blank lines are skipped; blanks around an
// unquoted field are dropped; a UTF-8 byte order mark at the start is not
// part of the first field.
//
// Columns, matched by name in any order and any case (others are ignored):
//   full_name, pdes, name   the name (the first of these that exists)
//   planet                  1 to 8 or a planet's name
//   a                       semimajor axis, au
//   q                       perihelion distance, au (a = q / (1 - e) when
//                           there is no a)
//   e                       eccentricity
//   i                       inclination, degrees
//   om, node, omega         longitude of the ascending node, degrees
//   w, peri, argperi        argument of perihelion, degrees
#pragma once

#include "catalog/catalog_reader.h"
#include "catalog/text_pieces.h"

namespace zelk::catalog {

CatalogResult read_delimited(TextPieces& text, char delimiter, const ReadOptions& options, CatalogVisitor& visitor);

}  // namespace zelk::catalog
