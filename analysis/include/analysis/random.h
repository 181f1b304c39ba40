#pragma once
// The analysis' own random numbers: xoshiro256** seeded through splitmix64, and a binomial draw
// by inversion. The standard library's distributions differ between implementations; these give
// the same draws everywhere for the same seed.

#include <cstdint>

namespace analysis {

class Random {
public:
    explicit Random(std::uint64_t seed);

    std::uint64_t next();
    double uniform(); // [0, 1), 53 bits
    int binomial(int trials, double probability);

private:
    int invertBinomial(int trials, double probability);
    std::uint64_t state_[4];
};

} // namespace analysis
