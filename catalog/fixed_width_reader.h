// The Minor Planet Center's fixed-width orbit catalogs, one orbit a line:
//   mpcorb    minor planets (MPCORB.DAT, NEA.txt, Distant.txt): the text
//             before a line of dashes is a header; blank lines (between the
//             file's sections) are skipped. A blank semimajor axis (an
//             orbit too large for its field) is computed from the mean
//             daily motion n: a = (k / n)^(2/3), with Gauss's constant k in
//             degrees per day. The name is the readable designation, or
//             else the packed one.
//   cometels  comets (CometEls.txt): a = q / (1 - e) below e = 1. The name
//             is the designation and name ("C/1995 O1 (Hale-Bopp)"), or
//             else the number and provisional designation.
// Both give the node and inclination to the J2000 ecliptic, and the
// argument of perihelion. Line ends may be CR LF.
#pragma once

#include "catalog/catalog_reader.h"
#include "catalog/text_pieces.h"

namespace zelk::catalog {

CatalogResult read_fixed_width(TextPieces& text, CatalogFormat format, CatalogVisitor& visitor);

}  // namespace zelk::catalog
