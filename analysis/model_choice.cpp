#include "analysis/model_choice.h"

#include <cmath>

namespace analysis {

double aic(const Model& model, std::span<const LevelCount> counts, const Parameters& p) {
    double constant = 0;
    for (const LevelCount& c : counts) {
        constant += std::lgamma(c.trials + 1.0) - std::lgamma(c.yes + 1.0) - std::lgamma(c.trials - c.yes + 1.0);
    }
    return -2 * (logLikelihood(model, counts, p) + constant) + 2 * model.freeParameters();
}

std::optional<ModelChoice> chooseModel(const Model& model, std::span<const LevelCount> answered) {
    const FitLimits limits = limitsFor(answered);
    if (!(limits.sigmaHigh > 0)) {
        return std::nullopt;
    }
    ModelChoice choice;
    for (Sigmoid shape : {Sigmoid::Normal, Sigmoid::Logistic}) {
        Model m = model;
        m.sigmoid = shape;
        const double value = aic(m, answered, fitFromGrid(m, answered, limits).parameters);
        (shape == Sigmoid::Normal ? choice.normalAic : choice.logisticAic) = value;
    }
    choice.chosen = choice.logisticAic < choice.normalAic ? Sigmoid::Logistic : Sigmoid::Normal;
    return choice;
}

} // namespace analysis
