// Where the data cannot carry a fit, the analysis says so instead of giving made-up figures.

#include "reference_data.h"

#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace analysis {
namespace {

using namespace analysis::testing;

// Levels 0, 10, 20, ... with these yes counts of `trials` each.
std::vector<LevelCount> tens(std::vector<int> yes, int trials = 10) {
    std::vector<LevelCount> counts;
    for (std::size_t i = 0; i < yes.size(); ++i) {
        counts.push_back({10.0 * double(i), yes[i], trials});
    }
    return counts;
}

const Asymptote kHeldAtZero{false, 0, 0.05};
const Asymptote kFree{};

struct Case {
    const char* proves;
    std::vector<LevelCount> counts;
    Asymptote asymptotes; // guess and lapse alike
    ReadingKind kind;
    double low;  // Between, Above
    double high; // Between, Below
    bool estimable;
    const char* warning; // code of the warning that must be given
};

const Case kCases[] = {
    {"all N below a level and all Y above it", tens({0, 0, 0, 10, 10}), kHeldAtZero, ReadingKind::Between, 20, 30,
     false, "step"},
    {"the same step with guess and lapse free", tens({0, 0, 0, 10, 10}), kFree, ReadingKind::Between, 20, 30, false,
     "step"},
    {"one mixed level at one half in the step", tens({0, 0, 5, 10, 10}), kHeldAtZero, ReadingKind::Between, 10, 30,
     false, "step"},
    {"one mixed level under one half in the step", tens({0, 0, 3, 10, 10}), kHeldAtZero, ReadingKind::Between, 20, 30,
     false, "step"},
    {"a step that only a free guess and lapse explain", tens({1, 0, 0, 20, 19, 20}, 20), kFree, ReadingKind::Between,
     20, 30, false, "step"},
    {"all Y: only the lowest level as a bound", tens({10, 10, 10}), kFree, ReadingKind::Below, 0, 0, false, "all_yes"},
    {"all N: only the highest level as a bound", tens({0, 0, 0}), kFree, ReadingKind::Above, 20, 0, false, "all_no"},
    {"a curve crossing one half above the levels", tens({0, 0, 1, 2}), kFree, ReadingKind::Above, 30, 0, true,
     "above_range"},
    {"a curve crossing one half below the levels", tens({8, 9, 10, 10}), kFree, ReadingKind::Below, 0, 0, true,
     "below_range"},
    {"no rise with the level", tens({5, 5, 5, 5}), kFree, ReadingKind::NoRise, 0, 0, false, "no_rise"},
    {"a fall with the level", tens({9, 7, 3, 1}), kHeldAtZero, ReadingKind::NoRise, 0, 0, false, "no_rise"},
    {"a level without trials is left out", {{0, 0, 10}, {10, 2, 10}, {20, 0, 0}, {30, 8, 10}, {40, 10, 10}}, kFree,
     ReadingKind::Value, 0, 0, true, ""},
    {"two levels cannot carry a slope", {{0, 0, 10}, {10, 3, 10}}, kFree, ReadingKind::Above, 10, 0, false, ""},
    {"one level with answers", {{0, 3, 10}, {10, 0, 0}}, kFree, ReadingKind::TooFewLevels, 0, 0, false,
     "too_few_levels"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.proves; }

class Honesty : public ::testing::TestWithParam<Case> {};

TEST_P(Honesty, GivesOnlyWhatTheDataCarry) {
    const Case& c = GetParam();
    AnalysisOptions options;
    options.model.guess = c.asymptotes;
    options.model.lapse = c.asymptotes;
    const Analysis a = analyse(tableOf(c.counts), options);
    EXPECT_EQ(a.reading.kind, c.kind);
    EXPECT_EQ(a.reading.estimable, c.estimable);
    if (c.kind == ReadingKind::Between || c.kind == ReadingKind::Above) {
        EXPECT_EQ(a.reading.low, c.low);
    }
    if (c.kind == ReadingKind::Between || c.kind == ReadingKind::Below) {
        EXPECT_EQ(a.reading.high, c.high);
    }
    if (c.kind != ReadingKind::Value) {
        EXPECT_FALSE(a.thresholdCi95.has_value()) << "no interval for a threshold that has only a bound";
        EXPECT_FALSE(a.slope.has_value());
    }
    EXPECT_EQ(a.parameters.has_value(), c.estimable) << "alpha and sigma only where the slope is estimable";
    if (*c.warning) {
        EXPECT_TRUE(std::any_of(a.warnings.begin(), a.warnings.end(),
                                [&](const Note& n) { return codeOf(n.id) == c.warning; }))
            << "warning " << c.warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Data, Honesty, ::testing::ValuesIn(kCases));

TEST(Honesty, FewSetsGiveNoPValueAndSaySo) {
    const Analysis a = analyse(tableOf(tens({0, 1, 1, 2, 3}, 4)), AnalysisOptions{});
    ASSERT_TRUE(a.parameters.has_value());
    EXPECT_FALSE(a.devianceP.has_value());
    EXPECT_TRUE(std::any_of(a.warnings.begin(), a.warnings.end(), [](const Note& n) { return n.id == Message::WarnTooFewForP; }));
}

TEST(Honesty, FlagsOverdispersion) {
    AnalysisOptions options;
    options.model.guess = kHeldAtZero;
    options.model.lapse = kHeldAtZero;
    const Analysis c = analyse(tableOf(datasetC()), options); // deviance 20.89 on 6 df
    EXPECT_TRUE(std::any_of(c.warnings.begin(), c.warnings.end(), [](const Note& n) { return n.id == Message::WarnOverdispersion; }));
    ASSERT_TRUE(c.devianceP.has_value());
    EXPECT_LT(*c.devianceP, 0.01);
    const Analysis a = analyse(tableOf(datasetA()), options); // deviance 4.81 on 8 df
    EXPECT_FALSE(std::any_of(a.warnings.begin(), a.warnings.end(), [](const Note& n) { return n.id == Message::WarnOverdispersion; }));
    EXPECT_GT(*a.devianceP, 0.3);
}

} // namespace
} // namespace analysis
