#include "analysis/model.h"

#include <limits>

namespace analysis {

double psi(Sigmoid shape, const Parameters& p, double x) {
    return p.guess + (1 - p.guess - p.lapse) * cdf(shape, (x - p.alpha) / p.sigma);
}

double psiComplement(Sigmoid shape, const Parameters& p, double x) {
    return p.lapse + (1 - p.guess - p.lapse) * complementaryCdf(shape, (x - p.alpha) / p.sigma);
}

double levelAt(Sigmoid shape, const Parameters& p, double probability) {
    const double span = 1 - p.guess - p.lapse;
    if (!(span > 0)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return p.alpha + p.sigma * quantile(shape, (probability - p.guess) / span);
}

double thresholdOf(Sigmoid shape, const Parameters& p) { return levelAt(shape, p, 0.5); }

double widthOf(Sigmoid shape, const Parameters& p) { return levelAt(shape, p, 0.75) - levelAt(shape, p, 0.25); }

double slopeAt(Sigmoid shape, const Parameters& p, double x) {
    return (1 - p.guess - p.lapse) * density(shape, (x - p.alpha) / p.sigma) / p.sigma;
}

} // namespace analysis
