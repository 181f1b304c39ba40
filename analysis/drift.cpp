#include "analysis/drift.h"

#include <cmath>

namespace analysis {

std::optional<Halves> splitHalves(const Model& model, const Dataset& data) {
    const std::size_t n = data.sets.size();
    if (n < 2) {
        return std::nullopt;
    }
    const std::size_t half = n / 2;
    Halves h;
    h.sets = int(half);
    h.first = readThreshold(model, answeredLevels(poolSets(data, 0, half)));
    h.second = readThreshold(model, answeredLevels(poolSets(data, n - half, n)));
    return h;
}

std::optional<Trend> residualTrend(const Dataset& data, Sigmoid shape, const Parameters& fitted) {
    std::vector<double> expected;
    for (const LevelCount& c : data.counts) {
        expected.push_back(psi(shape, fitted, c.level));
    }
    Trend trend;
    // Set numbers of every answered trial, for their mean.
    double count = 0;
    double sumOrder = 0;
    int setsWithAnswers = 0;
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        double residual = 0;
        int answered = 0;
        for (std::size_t i = 0; i < data.sets[s].answers.size() && i < expected.size(); ++i) {
            const Answer a = data.sets[s].answers[i];
            if (a != Answer::Skipped) {
                residual += (a == Answer::Yes ? 1.0 : 0.0) - expected[i];
                ++answered;
            }
        }
        trend.setResiduals.push_back(answered > 0 ? residual / answered : NAN);
        count += answered;
        sumOrder += double(answered) * double(s + 1);
        setsWithAnswers += answered > 0 ? 1 : 0;
    }
    if (setsWithAnswers < 3) {
        return std::nullopt;
    }
    const double meanOrder = sumOrder / count;
    double score = 0;
    double sumResidual = 0;
    double variance = 0;
    double spread = 0;
    for (std::size_t s = 0; s < data.sets.size(); ++s) {
        const double centred = double(s + 1) - meanOrder;
        for (std::size_t i = 0; i < data.sets[s].answers.size() && i < expected.size(); ++i) {
            const Answer a = data.sets[s].answers[i];
            if (a != Answer::Skipped) {
                const double residual = (a == Answer::Yes ? 1.0 : 0.0) - expected[i];
                score += centred * residual;
                sumResidual += residual;
                variance += centred * centred * expected[i] * (1 - expected[i]);
                spread += centred * centred;
            }
        }
    }
    if (!(variance > 0) || !(spread > 0)) {
        return std::nullopt;
    }
    trend.slopePerSet = score / spread;
    trend.z = score / std::sqrt(variance);
    trend.p = normalTwoSidedP(trend.z);
    trend.centreSet = meanOrder;
    trend.centreResidual = sumResidual / count;
    return trend;
}

} // namespace analysis
