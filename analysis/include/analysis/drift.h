#pragma once
// Across the sets: the threshold of the first and of the second half, and the trend of the
// residuals over the set order, so a participant who drifts or learns shows.

#include "analysis/dataset.h"
#include "analysis/reading.h"

#include <optional>
#include <vector>

namespace analysis {

struct Halves {
    int sets = 0; // in each half; with an odd number of sets the middle one is in neither
    Reading first;
    Reading second;
};

// Needs two sets.
std::optional<Halves> splitHalves(const Model& model, const Dataset& data);

struct Trend {
    double slopePerSet = 0; // change of (Y - fitted) per set
    double z = 0;           // score statistic under the fitted curve
    double p = 1;           // two-sided
    double centreSet = 0;   // the trend line passes through (centreSet, centreResidual)
    double centreResidual = 0;
    std::vector<double> setResiduals; // mean of (Y - fitted) in each set; NaN for a set without answers
};

// Needs three sets with answers and a curve that is neither 0 nor 1 everywhere.
std::optional<Trend> residualTrend(const Dataset& data, Sigmoid shape, const Parameters& fitted);

} // namespace analysis
