#include "analysis/statistics.h"

#include <algorithm>
#include <cmath>

namespace analysis {

double percentile(std::vector<double>& values, double q) {
    if (values.empty()) {
        return NAN;
    }
    const double position = q * double(values.size() - 1);
    const auto below = std::size_t(std::floor(position));
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(below), values.end());
    const double low = values[below];
    if (below + 1 >= values.size()) {
        return low;
    }
    const double high = *std::min_element(values.begin() + std::ptrdiff_t(below) + 1, values.end());
    return low + (position - double(below)) * (high - low);
}

Interval centralInterval(std::vector<double> values, double coverage) {
    const double tail = (1 - coverage) / 2;
    const double low = percentile(values, tail);
    const double high = percentile(values, 1 - tail);
    return {low, high};
}

Interval wilsonInterval(int yes, int trials) {
    if (trials <= 0) {
        return {0, 1};
    }
    constexpr double z = 1.959963984540054;
    const double n = trials;
    const double p = yes / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

} // namespace analysis
