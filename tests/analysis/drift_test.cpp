// Across the sets: halves, the residual trend and how many more sets a narrower interval needs.

#include "reference_data.h"

#include "analysis/analysis.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace analysis {
namespace {

using namespace analysis::testing;

bool warns(const Analysis& a, Message id) {
    return std::any_of(a.warnings.begin(), a.warnings.end(), [id](const Note& n) { return n.id == id; });
}

TEST(AcrossSets, ASteadyParticipantShowsNoDrift) {
    const Analysis a = analyse(simulatedSets(30, [](int, double x) { return steadyParticipant(x); }), AnalysisOptions{});
    ASSERT_TRUE(a.halves && a.trend);
    EXPECT_EQ(a.halves->sets, 15);
    ASSERT_EQ(a.halves->first.kind, ReadingKind::Value);
    ASSERT_EQ(a.halves->second.kind, ReadingKind::Value);
    EXPECT_NEAR(a.halves->first.value, 30, 4);
    EXPECT_NEAR(a.halves->second.value, 30, 4);
    EXPECT_GT(a.trend->p, 0.05);
    EXPECT_FALSE(warns(a, Message::WarnDrift));
    EXPECT_EQ(a.trend->setResiduals.size(), 30u);
}

TEST(AcrossSets, AThresholdThatMovesShowsInTheHalvesAndTheTrend) {
    // From 20 to 40 over 30 sets: fewer Y as the sets go on.
    const Analysis a = analyse(simulatedSets(30, [](int s, double x) { return steadyParticipant(x, 20 + 20.0 * (s - 1) / 29); }),
                               AnalysisOptions{});
    ASSERT_TRUE(a.halves && a.trend);
    EXPECT_LT(a.halves->first.value + 8, a.halves->second.value);
    EXPECT_LT(a.trend->slopePerSet, 0);
    EXPECT_LT(a.trend->p, 0.01);
    EXPECT_TRUE(warns(a, Message::WarnDrift));
}

TEST(AcrossSets, OddSetCountsLeaveTheMiddleSetOut) {
    const Analysis a = analyse(simulatedSets(5, [](int, double x) { return steadyParticipant(x); }), AnalysisOptions{});
    ASSERT_TRUE(a.halves.has_value());
    EXPECT_EQ(a.halves->sets, 2);
}

TEST(AcrossSets, ATableHasNoSetOrder) {
    const Analysis a = analyse(tableOf(datasetA()), AnalysisOptions{});
    EXPECT_FALSE(a.halves.has_value());
    EXPECT_FALSE(a.trend.has_value());
}

struct Target {
    const char* proves;
    double fractionOfNow; // target width as a fraction of the current 95 % width
    bool reachable;
    int fewest, most;     // of the sets it may ask for
};

const Target kTargets[] = {
    {"a wider target needs no more sets", 1.5, true, 0, 0},
    {"half the width needs about three times the sets", 0.5, true, 12, 60},
    {"a width no feasible number of sets reaches", 0.01, false, kMaxMoreSets, kMaxMoreSets},
};

void PrintTo(const Target& t, std::ostream* out) { *out << t.proves; }
class SetsNeededFor : public ::testing::TestWithParam<Target> {};

TEST_P(SetsNeededFor, SimulatesTheNarrowedInterval) {
    const Target& t = GetParam();
    const Dataset data = simulatedSets(10, [](int, double x) { return steadyParticipant(x); });
    const Analysis now = analyse(data, AnalysisOptions{});
    ASSERT_TRUE(now.thresholdCi95.has_value());
    AnalysisOptions options;
    options.targetWidth = now.thresholdCi95->width() * t.fractionOfNow;
    options.searchReplicates = 200;
    const Analysis a = analyse(data, options);
    ASSERT_TRUE(a.setsNeeded.has_value());
    EXPECT_EQ(a.setsNeeded->reachable, t.reachable);
    EXPECT_GE(a.setsNeeded->more, t.fewest);
    EXPECT_LE(a.setsNeeded->more, t.most);
    if (t.reachable) {
        EXPECT_LE(a.setsNeeded->width, *options.targetWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, SetsNeededFor, ::testing::ValuesIn(kTargets));

} // namespace
} // namespace analysis
