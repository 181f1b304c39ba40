// The scene the committed photograph shows, from the description its scene script wrote beside it:
// no two strawberries alike, none balanced on its tip, a few halved ones at the far side.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

using Rotation = std::array<std::array<double, 3>, 3>;

struct Berry {
    std::string kind;
    double length = 0, width = 0;
    std::vector<double> outline;
    Rotation rotation{};
    double seedSpacing = 0, seedTipFactor = 0, noiseSeed = 0;
    double x = 0, y = 0;
};

std::vector<Berry> readScene(const nlohmann::json& scene) {
    std::vector<Berry> berries;
    for (const nlohmann::json& b : scene.at("strawberries")) {
        Berry berry;
        berry.kind = b.at("kind").get<std::string>();
        berry.length = b.at("length_mm").get<double>();
        berry.width = b.at("width_mm").get<double>();
        berry.outline = b.at("outline").get<std::vector<double>>();
        berry.rotation = b.at("rotation").get<Rotation>();
        berry.seedSpacing = b.at("seed_spacing_mm").get<double>();
        berry.seedTipFactor = b.at("seed_tip_factor").get<double>();
        berry.noiseSeed = b.at("noise_seed").get<double>();
        berry.x = b.at("position_mm").at(0).get<double>();
        berry.y = b.at("position_mm").at(1).get<double>();
        berries.push_back(berry);
    }
    return berries;
}

class SceneTest : public testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(MEASURE_SCENE_DESCRIPTION, std::ios::binary);
        ASSERT_TRUE(in) << MEASURE_SCENE_DESCRIPTION;
        ASSERT_NO_THROW(berries_ = readScene(nlohmann::json::parse(in))) << MEASURE_SCENE_DESCRIPTION;
    }
    std::vector<Berry> berries_;
};

double sizeDifference(const Berry& a, const Berry& b) {
    return std::max(std::fabs(a.length - b.length), std::fabs(a.width - b.width));
}

// The outlines are over their own width; compared along the fruit.
double outlineDifference(const Berry& a, const Berry& b) {
    double most = 0;
    for (std::size_t i = 0; i < std::min(a.outline.size(), b.outline.size()); ++i) {
        most = std::max(most, std::fabs(a.outline[i] - b.outline[i]));
    }
    return most;
}

// The angle of the rotation that takes one fruit's pose onto the other's, degrees.
double poseDifference(const Berry& a, const Berry& b) {
    double trace = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k) {
            trace += a.rotation[k][i] * b.rotation[k][i];
        }
    }
    return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * 180 / std::numbers::pi;
}

// Seed spacing at the hulled end and at the tip, mm.
double seedSpacingDifference(const Berry& a, const Berry& b) {
    return std::max(std::fabs(a.seedSpacing - b.seedSpacing),
                    std::fabs(a.seedSpacing * a.seedTipFactor - b.seedSpacing * b.seedTipFactor));
}

double noiseDifference(const Berry& a, const Berry& b) { return a.noiseSeed != b.noiseSeed ? 1 : 0; }

// No two fruit alike: every pair differs in each of these by at least a visible amount. Copies
// of one fruit, or fruit drawn from too narrow a range, fail here.
TEST_F(SceneTest, NoTwoStrawberriesAlike) {
    struct Aspect {
        const char* what;
        double (*difference)(const Berry&, const Berry&);
        double atLeast;
    };
    constexpr Aspect kAspects[] = {
        {"size: length or width, mm", sizeDifference, 1.0},
        {"shape: outline over its width, somewhere along the fruit", outlineDifference, 0.02},
        {"pose: rotation between the fruits' frames, degrees", poseDifference, 10},
        {"surface pattern: seed spacing at the hulled end or the tip, mm", seedSpacingDifference, 0.05},
        {"surface pattern: the noise of bumps, ripeness and seed places", noiseDifference, 1},
    };
    const std::vector<Berry>& berries = berries_;
    ASSERT_GE(berries.size(), 18u) << "about twenty strawberries";
    for (const Aspect& aspect : kAspects) {
        for (std::size_t i = 0; i < berries.size(); ++i) {
            for (std::size_t j = i + 1; j < berries.size(); ++j) {
                EXPECT_GE(aspect.difference(berries[i], berries[j]), aspect.atLeast)
                    << aspect.what << ", fruit " << i << " and " << j;
            }
        }
    }
}

// Fruit laid on cream rest on a side or on the hulled end; the tip (the fruit's own -z axis) never
// points more than 30 degrees below the horizontal. Some lie well over, not all stand like cones.
TEST_F(SceneTest, NoStrawberryBalancesOnItsTip) {
    int lyingOver = 0;
    for (std::size_t i = 0; i < berries_.size(); ++i) {
        const double tipUp = -berries_[i].rotation[2][2];
        EXPECT_GE(tipUp, -0.5) << "fruit " << i;
        lyingOver += tipUp < 0.5 ? 1 : 0;
    }
    EXPECT_GE(lyingOver, 5);
}

// A few halved fruit, at the far side of the tart (the top of the picture), near its middle.
TEST_F(SceneTest, AFewHalvedStrawberriesNearTheTopCentre) {
    int halved = 0;
    for (const Berry& b : berries_) {
        if (b.kind == "halved") {
            ++halved;
            EXPECT_GT(b.y, 40) << "on the far side, mm";
            EXPECT_LT(std::fabs(b.x), 80) << "near the middle, mm";
        }
    }
    EXPECT_GE(halved, 2);
    EXPECT_LE(halved, 5);
}

} // namespace
