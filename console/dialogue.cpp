// The calculator's dialogue. libf2c's start-up routine `main` installs its
// signal handlers, connects the console units, registers its shutdown and
// then calls MAIN__, which never returns: the process ends inside libf2c at
// the end of the input, on an unreadable answer, or on a signal.
#include <csignal>
#include <cstdint>

#include "console/records.h"
#include "console/report_blocks.h"
#include "model/planets.h"

namespace zelk {

namespace {

constexpr const char* HOME_PAGE = "zelk.example.org/encounters";

void write_banner() {
    write_record({"ZELK: CLOSE ENCOUNTERS WITH A PLANET"});
    write_record({"COLLISION PROBABILITY BY OPIK 1951 AND"});
    write_record({"EJECTION PROBABILITY BY VALSECCHI ET AL 2000"});
    write_record({HOME_PAGE});
    write_record({" "});
}

// libf2c's start-up also catches SIGQUIT and SIGTRAP; the console answers
// only interrupt, termination, floating-point and abort signals, so those two
// get their default action back. SIGQUIT stays ignored if it was ignored at
// start (libf2c keeps that); for SIGTRAP libf2c does not keep the earlier
// action, so the default is the only one left to restore.
void restore_uncaught_signals() {
    if (std::signal(SIGQUIT, SIG_DFL) == SIG_IGN) std::signal(SIGQUIT, SIG_IGN);
    std::signal(SIGTRAP, SIG_DFL);
}

// Asks until a planet number from 1 to 8 is given.
std::int32_t ask_planet() {
    std::int32_t planet = 0;
    for (;;) {
        write_record({"PLANET? (Mer=1,...,Nep=8)"});
        read_items({&planet});
        if (is_planet_number(planet)) return planet;
        write_record({"PLANET MUST BE BETWEEN 1 AND 8"});
    }
}

[[noreturn]] void run_dialogue() {
    restore_uncaught_signals();
    write_banner();
    const std::int32_t planet = ask_planet();

    // One read fills the same three variables on every pass, so a value the
    // answer leaves out keeps its previous content.
    double a = 0.0;
    double e = 0.0;
    double inc_deg = 0.0;
    for (;;) {
        write_record({" "});
        write_record({"a(au), e, mutual inc(degrees)"});
        write_record({"example: 1.33,0.26,1.09"});
        read_items({&a, &e, &inc_deg});
        write_orbit_answer(planet, a, e, inc_deg);
    }
}

}  // namespace

}  // namespace zelk

extern "C" int MAIN__() { zelk::run_dialogue(); }
