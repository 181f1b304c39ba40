#include "analysis/random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace analysis {
namespace {

TEST(Random, TheSeedAloneDecidesTheDraws) {
    Random a(42);
    Random b(42);
    Random c(43);
    int differ = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint64_t x = a.next();
        EXPECT_EQ(x, b.next());
        differ += x != c.next() ? 1 : 0;
    }
    EXPECT_EQ(differ, 100);
}

TEST(Random, BinomialDrawsHaveTheirMeanAndVariance) {
    struct Case {
        int trials;
        double p;
    };
    // Small and large counts, both sides of one half (drawn as its complement), and the inversion
    // in chunks above 1000 trials.
    constexpr Case kCases[] = {{1, 0.3}, {20, 0.05}, {20, 0.5}, {20, 0.93}, {200, 0.7}, {2500, 0.4}, {5000, 0.999}};
    for (const Case& c : kCases) {
        Random random(7);
        constexpr int kDraws = 20000;
        double sum = 0;
        double squares = 0;
        for (int i = 0; i < kDraws; ++i) {
            const int k = random.binomial(c.trials, c.p);
            ASSERT_GE(k, 0);
            ASSERT_LE(k, c.trials);
            sum += k;
            squares += double(k) * k;
        }
        const double mean = sum / kDraws;
        const double variance = squares / kDraws - mean * mean;
        const double expectedVariance = c.trials * c.p * (1 - c.p);
        EXPECT_NEAR(mean, c.trials * c.p, 5 * std::sqrt(expectedVariance / kDraws)) << c.trials << " " << c.p;
        EXPECT_NEAR(variance, expectedVariance, 0.05 * expectedVariance + 1e-9) << c.trials << " " << c.p;
    }
}

TEST(Random, BinomialEdgesAreExact) {
    Random random(1);
    EXPECT_EQ(random.binomial(0, 0.5), 0);
    EXPECT_EQ(random.binomial(30, 0), 0);
    EXPECT_EQ(random.binomial(30, 1), 30);
    for (int i = 0; i < 1000; ++i) {
        const double u = random.uniform();
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 1);
    }
}

} // namespace
} // namespace analysis
