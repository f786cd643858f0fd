// Ejection by the planet after Valsecchi et al. (2000): the fraction of
// passages within the Hill radius that leave the body unbound.
#include <cmath>

#include "model/constants.h"
#include "model/opik/ejection.h"
#include "model/planets.h"

namespace zelk {

EjectionCase ejection_case(const Encounter& en) {
    if (en.energy_max < 0.0) return EjectionCase::cannot;
    if (en.energy_max > 0.0) return EjectionCase::possible;
    return EjectionCase::marginal;
}

void evaluate_ejection(Encounter& en) {
    if (ejection_case(en) != EjectionCase::possible) return;
    const double m = planet_row(en.planet).mass;

    const double u2 = en.u * en.u;
    const double u4 = u2 * u2;
    const double m_over_u2 = m / u2;
    double f = ((6.0 * u2 - 1.0) - u4) * ((m_over_u2 * m_over_u2) * 0.25);
    const double binding = 0.0 - en.energy;
    f = f / (binding * binding);  // that is, f x 4 x^2
    f = f / (en.r_hill * en.r_hill);
    en.p_ejec = f * en.p_hill;
    en.t_ejec = en.period_yr / en.p_ejec;
}

}  // namespace zelk
