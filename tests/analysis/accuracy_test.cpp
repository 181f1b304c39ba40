// The fit against R's glm (the maximum-likelihood answer with fixed asymptotes) and, for the
// free lapse, the same model by direct maximisation: agreement to 4 significant digits. So too
// the criterion (MASS::dose.p), the AIC, the difference of two groups' thresholds and the
// carry-over term, whose references reference_fits.R computed.

#include "reference_data.h"

#include "analysis/analysis.h"
#include "analysis/parser.h"
#include "analysis/report_json.h"
#include "analysis/sigmoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace analysis {
namespace {

using namespace analysis::testing;

// Agreement to the reference's digits: within half a unit of its last significant digit.
void expectDigits(double actual, double expected, int digits, const char* what) {
    const double unit = std::pow(10, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    EXPECT_NEAR(actual, expected, unit / 2) << what;
}
void expectFourDigits(double actual, double expected, const char* what) { expectDigits(actual, expected, 4, what); }

struct Case {
    const char* name;
    std::function<std::vector<LevelCount>()> data;
    Sigmoid shape;
    bool lapseFree;
    double alpha, sigma, lapse, deviance, threshold;
};

const Case kCases[] = {
    {"A: cumulative normal, no guess, no lapse", datasetA, Sigmoid::Normal, false, 0.8989, 0.4360, 0, 4.810, 0.8989},
    {"B: logistic, no guess, no lapse", datasetB, Sigmoid::Logistic, false, 0.8780, 0.3594, 0, 7.566, 0.8780},
    {"C: cumulative normal, no guess, no lapse", datasetC, Sigmoid::Normal, false, 151.05, 57.18, 0, 20.89, 151.05},
    {"C: cumulative normal, lapse free in [0, 0.05]", datasetC, Sigmoid::Normal, true, 142.98, 27.07, 0.0126, 2.865,
     143.41},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Accuracy : public ::testing::TestWithParam<Case> {};

TEST_P(Accuracy, AgreesWithTheReferenceToFourDigits) {
    const Case& c = GetParam();
    AnalysisOptions options;
    options.model.sigmoid = c.shape;
    options.model.guess = {false, 0, 0.05};
    options.model.lapse = c.lapseFree ? Asymptote{} : Asymptote{false, 0, 0.05};
    const Analysis a = analyse(tableOf(c.data()), options);
    ASSERT_TRUE(a.parameters.has_value()) << c.name;
    ASSERT_EQ(a.reading.kind, ReadingKind::Value) << c.name;
    expectFourDigits(a.parameters->alpha, c.alpha, "alpha");
    expectFourDigits(a.parameters->sigma, c.sigma, "sigma");
    expectFourDigits(*a.deviance, c.deviance, "deviance");
    expectFourDigits(a.reading.value, c.threshold, "threshold");
    if (c.lapseFree) {
        expectDigits(a.parameters->lapse, c.lapse, 3, "lapse (the reference gives three digits)");
        EXPECT_FALSE(a.thresholdIsAlpha) << "guess 0 and a lapse above 0: the threshold is not alpha";
    } else {
        EXPECT_EQ(a.parameters->lapse, 0);
        EXPECT_TRUE(a.thresholdIsAlpha);
    }
    EXPECT_EQ(a.degreesOfFreedom, int(c.data().size()) - (c.lapseFree ? 3 : 2));
    ASSERT_TRUE(a.thresholdCi95 && a.thresholdCi68);
    EXPECT_LT(a.thresholdCi95->low, a.thresholdCi68->low);
    EXPECT_LT(a.thresholdCi68->low, a.reading.value);
    EXPECT_GT(a.thresholdCi68->high, a.reading.value);
    EXPECT_GT(a.thresholdCi95->high, a.thresholdCi68->high);
}

INSTANTIATE_TEST_SUITE_P(ReferenceSets, Accuracy, ::testing::ValuesIn(kCases));

// As glm fits: the asymptotes held at 0.
AnalysisOptions glmOptions(Sigmoid shape) {
    AnalysisOptions options;
    options.model.sigmoid = shape;
    options.model.guess = {false, 0, 0.05};
    options.model.lapse = {false, 0, 0.05};
    return options;
}

TEST(AccuracyAgainstR, TheCriterionAsDosePGivesIt) {
    struct CriterionCase {
        const char* name;
        std::function<std::vector<LevelCount>()> data;
        Sigmoid shape;
        double probability;
        double dose; // MASS::dose.p(glm(...), p)
    };
    const CriterionCase kRows[] = {
        {"C, probit, ψ = 0.25", datasetC, Sigmoid::Normal, 0.25, 112.4865},
        {"C, probit, ψ = 0.75", datasetC, Sigmoid::Normal, 0.75, 189.6161},
        {"C, probit, ψ = 0.9", datasetC, Sigmoid::Normal, 0.9, 224.3256},
        {"A, logit, ψ = 0.1", datasetA, Sigmoid::Logistic, 0.1, 0.3311679},
        {"A, logit, ψ = 0.75", datasetA, Sigmoid::Logistic, 0.75, 1.172364},
    };
    for (const CriterionCase& c : kRows) {
        AnalysisOptions options = glmOptions(c.shape);
        options.criterion = c.probability;
        const Analysis a = analyse(tableOf(c.data()), options);
        ASSERT_TRUE(a.criterion && a.criterion->level) << c.name;
        expectFourDigits(*a.criterion->level, c.dose, c.name);
    }
}

TEST(AccuracyAgainstR, TheAicOfEachShapeAsGlmGivesIt) {
    struct AicCase {
        const char* name;
        std::function<std::vector<LevelCount>()> data;
        double probit, logit; // AIC(glm(...))
    };
    const AicCase kRows[] = {
        {"A", datasetA, 28.21215, 28.33602},
        {"B", datasetB, 33.49975, 33.64251},
        {"C", datasetC, 32.39612, 25.04774},
        {"D", datasetD, 22.38617, 22.68824},
    };
    for (const AicCase& c : kRows) {
        AnalysisOptions options = glmOptions(Sigmoid::Normal);
        options.chooseModel = true;
        const Analysis a = analyse(tableOf(c.data()), options);
        ASSERT_TRUE(a.modelChoice) << c.name;
        expectFourDigits(a.modelChoice->normalAic, c.probit, c.name);
        expectFourDigits(a.modelChoice->logisticAic, c.logit, c.name);
        EXPECT_EQ(a.modelChoice->chosen, c.logit < c.probit ? Sigmoid::Logistic : Sigmoid::Normal) << c.name;
    }
}

TEST(AccuracyAgainstR, TheDifferenceOfTwoGroupsAsTwoGlmFitsGiveIt) {
    struct GroupCase {
        const char* name;
        std::function<std::vector<LevelCount>()> second;
        Sigmoid shape;
        double difference; // threshold of the second glm fit less the first's
    };
    const GroupCase kRows[] = {
        {"B − A, probit: nearly the same", datasetB, Sigmoid::Normal, -0.01492016},
        {"D − A, probit", datasetD, Sigmoid::Normal, 0.2667661},
        {"D − A, logit", datasetD, Sigmoid::Logistic, 0.2795601},
    };
    for (const GroupCase& c : kRows) {
        const Analysis a = analyse(conditionsOf({{"A", datasetA()}, {"other", c.second()}}), glmOptions(c.shape));
        ASSERT_TRUE(a.groups && a.groups->difference) << c.name;
        expectFourDigits(a.groups->difference->value, c.difference, c.name);
        EXPECT_LT(a.groups->difference->ci95.low, a.groups->difference->value) << c.name;
        EXPECT_GT(a.groups->difference->ci95.high, a.groups->difference->value) << c.name;
    }
}

TEST(AccuracyAgainstR, TheCarryOverAsGlmWithThePreviousLevelGivesIt) {
    std::ifstream in(MEASURE_SOURCE_DIR "/docs/threshold-example-record.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const Parsed p = parseText(text.str());
    ASSERT_TRUE(p.ok());
    const Analysis a = analyse(p.data, glmOptions(Sigmoid::Normal));
    ASSERT_TRUE(a.carryOver);
    EXPECT_EQ(a.carryOver->trials, 238);
    // glm(y ~ x + prev, binomial("probit")): the shift is -b_prev / b_x; anova against y ~ x.
    expectFourDigits(a.carryOver->shift, 0.1575386, "shift per level of the previous picture");
    expectFourDigits(a.carryOver->chiSquare, 6.525379, "likelihood ratio");
    expectFourDigits(a.carryOver->p, 0.01063459, "p");
}

TEST(Accuracy, TheSameInputGivesTheSameBytes) {
    const Dataset data = tableOf(datasetC());
    AnalysisOptions options;
    options.targetWidth = 5;
    const std::string first = jsonReport(analyse(data, options), Language::English);
    const std::string second = jsonReport(analyse(data, options), Language::English);
    EXPECT_EQ(first, second);
    options.seed = 2;
    EXPECT_NE(jsonReport(analyse(data, options), Language::English), first) << "the seed reaches the bootstrap";
}

TEST(Accuracy, QuantilesInvertTheCumulativeFunctions) {
    for (Sigmoid shape : {Sigmoid::Normal, Sigmoid::Logistic}) {
        for (double p : {1e-12, 1e-5, 0.01, 0.02425, 0.25, 0.5, 0.6, 0.97575, 0.999, 1 - 1e-9}) {
            const double z = quantile(shape, p);
            const double back = p < 0.5 ? cdf(shape, z) : 1 - complementaryCdf(shape, z);
            EXPECT_NEAR(back, p, 1e-14 + p * 1e-12) << "p " << p;
        }
    }
    EXPECT_NEAR(quantile(Sigmoid::Normal, 0.975), 1.959963984540054, 1e-14);
}

} // namespace
} // namespace analysis
