#pragma once
// The two shapes the rise of the psychometric function may take, with their tails computed
// without cancellation, so likelihoods stay finite far from the threshold.

namespace analysis {

enum class Sigmoid { Normal, Logistic };

double cdf(Sigmoid shape, double z);             // F(z)
double complementaryCdf(Sigmoid shape, double z); // 1 - F(z)
double density(Sigmoid shape, double z);          // F'(z)
double quantile(Sigmoid shape, double p);         // F^-1(p) for p in (0, 1)

// Two-sided tail probability of a standard normal deviate.
double normalTwoSidedP(double z);

} // namespace analysis
