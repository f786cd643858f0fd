// The console number form against the conversions it replaces: printf
// "%.9G", and libf2c's whole list-directed number writer (printf inside),
// here by an internal list write.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "console/libf2c.h"
#include "console/number_form.h"
#include "model/constants.h"
#include "model/encounter.h"
#include "model/evaluation.h"
#include "model/reported_quantities.h"

extern "C" {
integer s_wsli(icilist* control);
integer e_wsli(void);
}

namespace {

// The numbers of the reports of a few Jupiter orbits, as the report blocks
// write them: typed elements (short decimals) and computed values (full
// nine digits, some in exponent form).
std::vector<double> report_numbers() {
    const double pi = zelk::compute_pi();
    const double orbits[][3] = {{4, 0.5, 10}, {3.5, 0.6, 10}, {10, 0.9, 150}, {1000, 0.995, 0.01}, {4.6, 0.25, 8}};
    std::vector<double> numbers;
    for (const auto& orbit : orbits) {
        zelk::Encounter en = zelk::make_encounter(5, orbit[0], orbit[1], orbit[2]);
        zelk::evaluate_encounter(en, pi);
        for (double value : {en.a, en.e, en.inc_deg, en.tisserand, en.u, zelk::collision_radius_rp(en),
                             zelk::hill_radius_rp(en), zelk::gamma_max_deg(en, pi), en.a_min,
                             zelk::t_col_myr(en)}) {
            numbers.push_back(value);
        }
        numbers.push_back(zelk::a_max_unbound(en) ? zelk::t_ejec_myr(en) : en.a_max);
    }
    return numbers;
}

void console_number_form(benchmark::State& state) {
    const std::vector<double> numbers = report_numbers();
    char form[zelk::NUMBER_FORM_CAPACITY];
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelk::format_number(numbers[next], form));
        benchmark::DoNotOptimize(form);
        next = next + 1 == numbers.size() ? 0 : next + 1;
    }
}
BENCHMARK(console_number_form);

void printf_9g(benchmark::State& state) {
    const std::vector<double> numbers = report_numbers();
    char form[32];
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(form, sizeof form, "%.9G", numbers[next]));
        benchmark::DoNotOptimize(form);
        next = next + 1 == numbers.size() ? 0 : next + 1;
    }
}
BENCHMARK(printf_9g);

void libf2c_list_write(benchmark::State& state) {
    const std::vector<double> numbers = report_numbers();
    char line[80];
    std::size_t next = 0;
    for (auto _ : state) {
        icilist control{0, line, 0, nullptr, sizeof line, 1};
        s_wsli(&control);
        ftnint type = zelk::f2c::TYPE_DOUBLE;
        ftnint count = 1;
        double value = numbers[next];
        do_lio(&type, &count, reinterpret_cast<char*>(&value), sizeof value);
        e_wsli();
        benchmark::DoNotOptimize(line);
        next = next + 1 == numbers.size() ? 0 : next + 1;
    }
}
BENCHMARK(libf2c_list_write);

}  // namespace
