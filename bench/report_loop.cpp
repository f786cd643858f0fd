// The encounter model's loop alone, for bench/python, over the orbits of
// three files of native doubles (a in au, e, i in degrees):
//   - report_orbit for every orbit, each report kept in a vector;
//   - the Python module's own loop without Python (fill_orbit_columns): the
//     same reports written into one array per column;
//   - that loop into columns allocated for each run and freed after it, on
//     the module's result memory (allocate_result_memory), prepared as the
//     module prepares its arrays' (prepare_result_memory).
//
//   zelk_report_loop PLANET A_FILE E_FILE I_FILE [RUNS]
//
// Prints "orbits N report_seconds S columns_seconds C fresh_columns_seconds
// F": the fastest of RUNS (default 5) runs of each over all the orbits, in
// processor time of the thread. For the first two, reports and columns go
// to the same memory run after run, so that the fastest run, one after the
// first, is the loop's alone.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "report/orbit_report.h"
#include "python/orbit_columns.h"
#include "python/result_memory.h"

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

// An array of `n` values on the module's result memory, as the module's
// arrays are (allocate_result_memory).
template <typename T>
class ResultArray {
public:
    explicit ResultArray(std::size_t n) : values_(zelk::python::result_buffer<T>(n)), bytes_(n * sizeof(T)) {}
    T* data() { return values_.get(); }
    const T& operator[](std::size_t k) const { return values_[k]; }
    // prepare_result_memory, as the module does for its own arrays.
    void prepare() { zelk::python::prepare_result_memory(values_.get(), bytes_); }

private:
    zelk::python::ResultBuffer<T> values_;
    std::size_t bytes_;
};

// This thread's processor time, user and system: what the loop costs,
// whatever else runs on the machine.
double thread_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The module's result columns as plain C++ arrays, one per report column
// of a result, each on the result memory of its own as the module's are.
struct Columns {
    explicit Columns(std::size_t n) : texts(zelk::report::result_columns(false, false).size()) {
        const auto columns = zelk::report::result_columns(false, false);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const std::size_t bytes = columns[k]->type == zelk::report::CellType::text ? 1 : sizeof(double);
            arrays.emplace_back(n * bytes);
            targets.push_back({columns[k], arrays.back().data(), &texts[k]});
        }
    }

    // prepare_result_memory for each array, as the module does for its own.
    void prepare() {
        for (ResultArray<unsigned char>& array : arrays) array.prepare();
    }

    // The first column of doubles, to keep the results observable.
    const double* first_numbers() const {
        for (const zelk::python::ColumnTarget& target : targets) {
            if (target.column->type == zelk::report::CellType::number) return static_cast<const double*>(target.data);
        }
        return nullptr;
    }

    std::vector<ResultArray<unsigned char>> arrays;  // bytes, as many as the column's type needs
    std::vector<zelk::python::TextCodes> texts;
    std::vector<zelk::python::ColumnTarget> targets;
};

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
    std::vector<zelk::report::OrbitReport> reports(n);
    const double report_seconds = fastest(runs, [&] {
        for (std::size_t k = 0; k < n; ++k) reports[k] = zelk::report::report_orbit(planet, a[k], e[k], inc[k]);
    });

    zelk::python::OrbitOperands operands;
    operands.planet = {reinterpret_cast<const char*>(&planet), {0}};
    operands.a = {reinterpret_cast<const char*>(a.data()), {sizeof(double)}};
    operands.e = {reinterpret_cast<const char*>(e.data()), {sizeof(double)}};
    operands.inc = {reinterpret_cast<const char*>(inc.data()), {sizeof(double)}};
    const std::ptrdiff_t shape[] = {static_cast<std::ptrdiff_t>(n)};

    Columns warm(n);
    const double columns_seconds =
        fastest(runs, [&] { zelk::python::fill_orbit_columns(shape, operands, warm.targets); });
    const double fresh_columns_seconds = fastest(runs, [&] {
        Columns fresh(n);
        fresh.prepare();
        zelk::python::fill_orbit_columns(shape, operands, fresh.targets);
    });

    // Keep the results observable, so that neither loop is dropped.
    double sum = 0;
    const double* numbers = warm.first_numbers();
    for (std::size_t k = 0; k < n; ++k) sum += reports[k].tisserand + numbers[k];
    std::printf("orbits %zu report_seconds %.6f columns_seconds %.6f fresh_columns_seconds %.6f checksum %.17g\n", n,
                report_seconds, columns_seconds, fresh_columns_seconds, sum);
    return 0;
}
