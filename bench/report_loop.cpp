// The encounter model's loop alone, for bench/python, over the orbits of
// three files of native doubles (a in au, e, i in degrees):
//   - report_orbit for every orbit, each report kept in a vector;
//   - the Python module's own loop without Python (fill_orbit_columns): the
//     same reports written into one array per column.
//
//   zelk_report_loop PLANET A_FILE E_FILE I_FILE [RUNS]
//
// Prints "orbits N report_seconds S columns_seconds C": the fastest of RUNS
// (default 5) runs of each over all the orbits, in processor time of the
// thread. Reports and columns go to memory allocated and touched before the
// first run, so the figures are the loops' alone.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/orbit_report.h"
#include "python/orbit_columns.h"

namespace {

constexpr int DEFAULT_RUNS = 5;

bool read_doubles(const char* path, std::vector<double>& values) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (bytes.size() % sizeof(double) != 0) return false;
    values.resize(bytes.size() / sizeof(double));
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::memcpy(&values[k], bytes.data() + k * sizeof(double), sizeof(double));
    }
    return true;
}

// This thread's processor time, user and system: what the loop costs,
// whatever else runs on the machine.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The shortest processor time of `runs` calls.
template <typename Loop>
double fastest(int runs, Loop loop) {
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const double start = thread_seconds();
        loop();
        const double seconds = thread_seconds() - start;
        if (run == 0 || seconds < best) best = seconds;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: zelk_report_loop PLANET A_FILE E_FILE I_FILE [RUNS]\n");
        return 2;
    }
    const std::int32_t planet = std::atoi(argv[1]);
    const int runs = argc == 6 ? std::atoi(argv[5]) : DEFAULT_RUNS;
    std::vector<double> a, e, inc;
    for (auto [path, values] : {std::pair{argv[2], &a}, std::pair{argv[3], &e}, std::pair{argv[4], &inc}}) {
        if (!read_doubles(path, *values)) {
            std::fprintf(stderr, "zelk_report_loop: %s: cannot read it as native doubles\n", path);
            return 2;
        }
    }
    if (planet < 1 || planet > 8 || runs < 1 || e.size() != a.size() || inc.size() != a.size()) {
        std::fprintf(stderr, "zelk_report_loop: expected a planet 1 to 8, RUNS >= 1 and three files of one length\n");
        return 2;
    }

    const std::size_t n = a.size();
    std::vector<zelk::OrbitReport> reports(n);
    const double report_seconds = fastest(runs, [&] {
        for (std::size_t k = 0; k < n; ++k) reports[k] = zelk::report_orbit(planet, a[k], e[k], inc[k]);
    });

    std::vector<std::int32_t> planets(n);
    std::vector<std::vector<double>> numbers(14, std::vector<double>(n));
    std::vector<char> warnings(n);
    std::vector<std::uint8_t> codes(3 * n);
    zelk::python::TextCodes outcome_texts, message_texts, ejection_texts;
    const zelk::python::OrbitColumns columns{
        planets.data(), numbers[0].data(), numbers[1].data(), numbers[2].data(), numbers[3].data(),
        numbers[4].data(), numbers[5].data(), numbers[6].data(), numbers[7].data(), numbers[8].data(),
        numbers[9].data(), numbers[10].data(), numbers[11].data(), numbers[12].data(),
        reinterpret_cast<bool*>(warnings.data()), numbers[13].data(), codes.data(), codes.data() + n,
        codes.data() + 2 * n, &outcome_texts, &message_texts, &ejection_texts};
    zelk::python::OrbitOperands operands;
    operands.planet = {reinterpret_cast<const char*>(&planet), {0}};
    operands.a = {reinterpret_cast<const char*>(a.data()), {sizeof(double)}};
    operands.e = {reinterpret_cast<const char*>(e.data()), {sizeof(double)}};
    operands.inc = {reinterpret_cast<const char*>(inc.data()), {sizeof(double)}};
    const std::ptrdiff_t shape[] = {static_cast<std::ptrdiff_t>(n)};
    const double columns_seconds = fastest(runs, [&] { zelk::python::fill_orbit_columns(shape, operands, columns); });

    // Keep the results observable, so that neither loop is dropped.
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += reports[k].tisserand + numbers[3][k];
    std::printf("orbits %zu report_seconds %.6f columns_seconds %.6f checksum %.17g\n", n, report_seconds,
                columns_seconds, sum);
    return 0;
}
