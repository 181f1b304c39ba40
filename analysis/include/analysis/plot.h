#pragma once
// The plot of an analysis: the proportions with their Wilson intervals (point area by trials),
// the fitted curve with its 95 % band, the 0.5 line and the threshold with its intervals; below
// it a small panel of the per-set residuals over the set order (per-level residuals for a table).

#include "analysis/analysis.h"
#include "analysis/figure.h"
#include "analysis/messages.h"

namespace analysis {

inline constexpr double kPlotWidth = 720;
inline constexpr double kPlotHeight = 610;

Figure plotAnalysis(const Analysis& a, Language language);

} // namespace analysis
