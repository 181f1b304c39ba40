#pragma once
// The model's limit as sigma goes to zero: a step from guess to 1 - lapse, passing at most one
// level on the way with a proportion of its own. Its likelihood is the best any steep curve can
// reach; when a fit with a finite slope does no better, the data cannot estimate the slope, and
// the levels either side of the step are all they say about the threshold.

#include "analysis/dataset.h"
#include "analysis/model.h"

#include <optional>
#include <span>

namespace analysis {

struct StepLimit {
    double logLikelihood = 0;
    std::optional<double> below; // the highest level under 0.5, if any
    std::optional<double> above; // the lowest level over 0.5, if any
};

// `answered` in rising order; nothing when no step is possible (fewer than two levels).
std::optional<StepLimit> bestStep(const Model& model, std::span<const LevelCount> answered);

} // namespace analysis
