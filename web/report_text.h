// The calculator's records (console/records.h) for the page: written to a
// text in memory, record by record, by the rules libf2c's list-directed
// output places them on standard output.
#pragma once

#include <cstdint>
#include <string>

namespace zelk::web {

// The calculator's answer to one orbit (write_orbit_answer) as the text it
// prints, each record a line ending in "\n".
std::string orbit_answer_text(std::int32_t planet, double a, double e, double inc_deg);

}  // namespace zelk::web
