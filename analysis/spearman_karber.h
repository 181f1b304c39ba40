#pragma once
// The Spearman-Kaerber threshold, which needs no model: the proportions are made monotone
// (adjacent levels that fall are pooled, weighted by trials) and each rise between two levels is
// put at their midpoint; the threshold is the mean of that rise. Where the proportions do not run
// from 0 to 1 the rise is taken between the lowest and the highest proportion.

#include "analysis/dataset.h"

#include <optional>
#include <span>

namespace analysis {

// Nothing when the monotone proportions do not rise at all.
std::optional<double> spearmanKarber(std::span<const LevelCount> answered);

} // namespace analysis
