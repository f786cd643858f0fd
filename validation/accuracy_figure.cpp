// A panel per planet, four to a row, and a colour key; PLplot's cairo PNG
// driver through zelk-map's plot session.
#include "validation/accuracy_figure.h"

#include <plplot.h>

#include <cmath>
#include <string>

#include "map/drawing/plot_session.h"
#include "model/planets.h"

namespace zelk::validation {

namespace {

// The colour scale: log10 of the error from 0.01% to 100%.
constexpr double LOG_LOW = -4.0, LOG_HIGH = 0.0;

constexpr int PANELS_PER_ROW = 4;

// Colour positions (0..1 on the scale) and colours: dark green at 0.01%,
// pale green at 1%, orange at 5%, dark red at 100%.
constexpr PLFLT KEY_POS[] = {0.0, 0.5, 0.675, 1.0};
constexpr PLFLT KEY_R[] = {0.05, 0.80, 0.98, 0.55};
constexpr PLFLT KEY_G[] = {0.40, 0.93, 0.55, 0.00};
constexpr PLFLT KEY_B[] = {0.20, 0.70, 0.10, 0.05};

double scale_position(double error) {
    const double position = (std::log10(error) - LOG_LOW) / (LOG_HIGH - LOG_LOW);
    return std::fmin(1.0, std::fmax(0.0, position));
}

std::string cell_text(double error) {
    char text[16];
    const double p = error * 100.0;
    if (p >= 10.0) std::snprintf(text, sizeof text, "%.0f", p);
    else std::snprintf(text, sizeof text, "%.2g", p);
    return text;
}

void fill_cell(double x0, double x1, double y0, double y1) {
    PLFLT xs[] = {x0, x1, x1, x0};
    PLFLT ys[] = {y0, y0, y1, y1};
    plfill(4, xs, ys);
}

void draw_panel(const PlanetAccuracy& acc, double left, double right, double bottom, double top) {
    plvpor(left, right, bottom, top);
    plwind(0.0, U_BINS, 0.0, B_BINS);
    for (int ub = 0; ub < U_BINS; ++ub) {
        for (int bb = 0; bb < B_BINS; ++bb) {
            const BinStatistics& bin = acc.bins[ub][bb];
            if (bin.delta_a.count == 0) {
                plcol0(15);  // light grey: no encounter compared
                fill_cell(ub, ub + 1, bb, bb + 1);
                continue;
            }
            plcol1(scale_position(std::fmax(bin.delta_a.median, 1e-6)));
            fill_cell(ub, ub + 1, bb, bb + 1);
            plcol0(1);
            plschr(0.0, 0.62);
            plptex(ub + 0.5, bb + 0.38, 1.0, 0.0, 0.5, cell_text(bin.delta_a.median).c_str());
        }
    }
    plcol0(1);
    plschr(0.0, 0.7);
    plbox("bc", 1.0, 0, "bc", 1.0, 0);
    for (int ub = 0; ub < U_BINS; ++ub) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", U_EDGES[ub]);
        plmtex("b", 1.2, static_cast<double>(ub) / U_BINS, 0.5, text);
    }
    for (int bb = 0; bb < B_BINS; ++bb) {
        char text[16];
        if (bb == 0) std::snprintf(text, sizeof text, "#gs");
        else std::snprintf(text, sizeof text, "%g", B_EDGES_RP[bb]);
        plmtex("lv", 0.6, static_cast<double>(bb) / B_BINS, 1.0, text);
    }
    char title[64];
    std::snprintf(title, sizeof title, "%s, R#dH#u = %.0f", std::string(short_name(planet_row(acc.planet))).c_str(),
                  acc.hill_rp);
    plschr(0.0, 0.9);
    plmtex("t", 0.8, 0.5, 0.5, title);
}

void draw_key(double left, double right, double bottom, double top) {
    plvpor(left, right, bottom, top);
    plwind(LOG_LOW, LOG_HIGH, 0.0, 1.0);
    const int steps = 100;
    for (int k = 0; k < steps; ++k) {
        const double x0 = LOG_LOW + (LOG_HIGH - LOG_LOW) * k / steps;
        const double x1 = LOG_LOW + (LOG_HIGH - LOG_LOW) * (k + 1) / steps;
        plcol1((k + 0.5) / steps);
        fill_cell(x0, x1, 0.0, 1.0);
    }
    plcol0(1);
    plschr(0.0, 0.7);
    plbox("bc", 0, 0, "bc", 0, 0);
    const double marks[] = {1e-4, 1e-3, 1e-2, 5e-2, 1e-1, 1.0};
    const char* labels[] = {"0.01%", "0.1%", "1%", "5%", "10%", "100%"};
    for (int k = 0; k < 6; ++k) {
        plmtex("b", 1.3, (std::log10(marks[k]) - LOG_LOW) / (LOG_HIGH - LOG_LOW), 0.5, labels[k]);
    }
    plmtex("t", 0.6, 0.5, 0.5,
           "median relative error of #gDa, theory against integration; columns: U from, rows: b from (planetary radii, to R#dH#u)");
}

}  // namespace

void draw_accuracy_figure(const std::vector<PlanetAccuracy>& planets, int fd) {
    map::PlotSession session(map::OutputFormat::png, fd, FIGURE_WIDTH_PX, FIGURE_HEIGHT_PX);
    plscmap0n(16);
    plscol0(0, 255, 255, 255);
    plscol0(1, 0, 0, 0);
    plscol0(15, 225, 225, 225);
    plscmap1n(256);
    plscmap1l(1, 4, KEY_POS, KEY_R, KEY_G, KEY_B, nullptr);

    const int rows = (static_cast<int>(planets.size()) + PANELS_PER_ROW - 1) / PANELS_PER_ROW;
    const double grid_bottom = 0.16, grid_top = 0.95;
    const double row_height = (grid_top - grid_bottom) / std::fmax(rows, 1);
    for (std::size_t k = 0; k < planets.size(); ++k) {
        const int row = static_cast<int>(k) / PANELS_PER_ROW, column = static_cast<int>(k) % PANELS_PER_ROW;
        const double left = 0.06 + column * 0.24, top = grid_top - row * row_height;
        draw_panel(planets[k], left, left + 0.19, top - row_height + 0.08, top - 0.04);
    }
    draw_key(0.25, 0.75, 0.05, 0.08);
    session.finish();
}

}  // namespace zelk::validation
