// The functions the page calls (exported from the WebAssembly module). Each
// answers in JSON, in a text that stays valid until the next call.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "common/shortest_number.h"
#include "model/planets.h"
#include "report/orbit_row.h"
#include "report/report_columns.h"
#include "web/report_text.h"

namespace zelk::web {

namespace {

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A cell as zelk-table writes it (numbers in their shortest form, "inf"
// for an unbound a_max_au), as a JSON string; null for an empty cell.
struct CellJson {
    std::string& out;
    void operator()(std::monostate) const { out += "null"; }
    void operator()(double value) const {
        char text[SHORTEST_NUMBER_ROOM];
        append_json_string(out, std::string_view(text, static_cast<std::size_t>(write_shortest(value, text) - text)));
    }
    void operator()(std::int32_t value) const { append_json_string(out, std::to_string(value)); }
    void operator()(bool flag) const { append_json_string(out, flag ? "true" : "false"); }
    void operator()(std::string_view text) const { append_json_string(out, text); }
};

std::string answer;

}  // namespace

}  // namespace zelk::web

// zelk_orbit: one orbit against one planet.
//
// Given: planet 1..8; a (au), e, inc_deg (degrees); node_deg and peri_deg
//   (degrees) or NaN when not given. With the argument of perihelion alone,
//   inc_deg and peri_deg are to the planet's orbital plane; with the node
//   too, all three are to the J2000 ecliptic, as a catalog gives them.
// Returned: {"report": the calculator's answer for the inclination to the
//   planet's plane (null when there is none), "inc_deg": that inclination
//   (null when there is none), "columns": [{"name", "unit",
//   "meaning", "value"}, ...]}: the report columns of such an orbit.
extern "C" const char* zelk_orbit(std::int32_t planet, double a, double e, double inc_deg, double node_deg,
                                  double peri_deg) {
    using namespace zelk;
    using namespace zelk::web;
    answer.clear();
    if (!is_planet_number(planet)) {
        answer = "{\"error\":\"the planet must be a number from 1 to 8\"}";
        return answer.c_str();
    }
    const bool with_peri = !std::isnan(peri_deg);
    const bool with_node = with_peri && !std::isnan(node_deg);
    const report::OrbitInput orbit{.planet = planet,
                                   .elements = {.a_au = a, .e = e, .inc_deg = inc_deg, .node_deg = node_deg,
                                                .peri_deg = peri_deg},
                                   .from_ecliptic = with_node};
    const report::OrbitRow row = report::evaluate_row(orbit);

    answer += "{\"report\":";
    if (std::isfinite(row.inc_deg)) {
        append_json_string(answer, orbit_answer_text(planet, a, e, row.inc_deg));
    } else {
        answer += "null";
    }
    answer += ",\"inc_deg\":";
    if (std::isfinite(row.inc_deg)) {
        char text[SHORTEST_NUMBER_ROOM];
        answer.append(text, write_shortest(row.inc_deg, text));
    } else {
        answer += "null";
    }
    answer += ",\"columns\":[";
    bool first = true;
    for (const report::ReportColumn* column : report::result_columns(with_peri, with_node)) {
        if (!first) answer += ',';
        first = false;
        answer += "{\"name\":";
        append_json_string(answer, column->name);
        answer += ",\"unit\":";
        append_json_string(answer, column->unit);
        answer += ",\"meaning\":";
        append_json_string(answer, column->meaning);
        answer += ",\"value\":";
        std::visit(CellJson{answer}, column->value(row));
        answer += '}';
    }
    answer += "]}";
    return answer.c_str();
}
