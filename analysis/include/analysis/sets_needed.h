#pragma once
// How many more sets would narrow the 95 % interval of the threshold to a given width: data are
// simulated from the fit on the design with k more sets (one more trial at every level each), and
// the spread of the refitted thresholds is the width those sets would give. The search starts
// where the width would fall as one over the square root of the trials and narrows by halves.

#include "analysis/fit.h"

#include <cstdint>
#include <span>

namespace analysis {

struct SetsNeeded {
    double target = 0;
    int more = 0;             // sets to add
    double width = 0;         // simulated 95 % width with them
    bool reachable = true;    // false: not even kMaxMoreSets would do
};

inline constexpr int kMaxMoreSets = 10000;

SetsNeeded setsNeeded(const Model& model, std::span<const LevelCount> design, const FitLimits& limits,
                      const Parameters& fitted, double currentWidth, double target, int replicates,
                      std::uint64_t seed);

// The simulated 95 % width of the threshold with `more` sets added to the design.
double simulatedWidth(const Model& model, std::span<const LevelCount> design, const FitLimits& limits,
                      const Parameters& fitted, int more, int replicates, std::uint64_t seed);

} // namespace analysis
