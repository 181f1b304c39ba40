#pragma once
// From the answers to the threshold: the fit, its intervals, the fit quality, the model-free
// cross-check, the view across the sets and the warnings, in one result the reports and the
// window read.

#include "analysis/bootstrap.h"
#include "analysis/dataset.h"
#include "analysis/drift.h"
#include "analysis/messages.h"
#include "analysis/reading.h"
#include "analysis/sets_needed.h"
#include "analysis/statistics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace analysis {

inline constexpr int kMinimumReplicates = 2000;
// Below this many trials per level on average the deviance has no useful reference distribution.
inline constexpr int kTrialsForP = 5;

struct AnalysisOptions {
    Model model;
    int replicates = kMinimumReplicates;
    std::uint64_t seed = 1;
    std::optional<double> targetWidth;
    int searchReplicates = 500; // per design tried by the sets-needed search
    int bandPoints = 121;
};

struct LevelRow {
    double level = 0;
    std::string label;
    int yes = 0;
    int trials = 0;
    double proportion = 0;
    Interval wilson;
    std::optional<double> fitted;
    std::optional<double> residual; // deviance residual
};

struct Analysis {
    InputKind kind = InputKind::WindowSets;
    Model model;
    int sets = 0;
    int trials = 0;
    int skipped = 0;
    std::vector<LevelRow> levels; // every level of the input, answered or not

    Reading reading;
    std::optional<Parameters> parameters; // where the slope is estimable
    std::optional<double> width;
    std::optional<double> slope;
    bool thresholdIsAlpha = false;
    std::optional<Interval> thresholdCi95, thresholdCi68, widthCi95, widthCi68;

    std::optional<double> deviance;
    int degreesOfFreedom = 0;
    std::optional<double> devianceP;
    std::optional<double> spearmanKarber;

    std::optional<Halves> halves;
    std::optional<Trend> trend;
    std::optional<SetsNeeded> setsNeeded;
    std::vector<BandPoint> band; // the fitted curve's 95 % band

    int replicates = 0;
    std::uint64_t seed = 0;
    std::vector<Note> warnings;

    // The level as the input wrote it, for a level value of this data.
    std::string labelOf(double level) const;
};

Analysis analyse(const Dataset& data, const AnalysisOptions& options);

} // namespace analysis
