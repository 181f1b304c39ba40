#pragma once
// Small summaries the reports share: percentiles of simulated values and the Wilson interval of
// one proportion.

#include <vector>

namespace analysis {

struct Interval {
    double low = 0;
    double high = 0;
    double width() const { return high - low; }
};

// The q-quantile (0..1) of `values`, linear between order statistics; `values` is reordered.
double percentile(std::vector<double>& values, double q);
// The central interval holding `coverage` of `values`.
Interval centralInterval(std::vector<double> values, double coverage);

// The Wilson score interval of yes / trials at 95 %.
Interval wilsonInterval(int yes, int trials);

} // namespace analysis
