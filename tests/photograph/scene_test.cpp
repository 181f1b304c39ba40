#include "tools/photograph/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using photograph::Berry;

double sizeDifference(const Berry& a, const Berry& b) {
    return std::max(std::fabs(a.length - b.length), std::fabs(a.radius - b.radius));
}

// The outlines against their own width, compared along the fruit.
double outlineDifference(const Berry& a, const Berry& b) {
    double most = 0;
    for (std::size_t i = 0; i < a.outline.size(); ++i) {
        most = std::max(most, std::fabs(a.outline[i] / a.radius - b.outline[i] / b.radius));
    }
    return most;
}

// The angle of the rotation that takes one fruit's frame (axis, side) onto the other's, degrees.
double poseDifference(const Berry& a, const Berry& b) {
    const double trace = dot(a.axis, b.axis) + dot(a.side, b.side) + dot(cross(a.axis, a.side), cross(b.axis, b.side));
    return std::acos(std::clamp((trace - 1) / 2, -1.0, 1.0)) * 180 / photograph::kPi;
}

double seedSpacingDifference(const Berry& a, const Berry& b) {
    return std::max(std::fabs(a.seedRow - b.seedRow), std::fabs(a.seedSpacing - b.seedSpacing));
}

double noiseDifference(const Berry& a, const Berry& b) { return a.seed != b.seed ? 1 : 0; }

// No two fruit alike: every pair differs in each of these by at least a visible amount. Copies
// of one fruit, or fruit drawn from too narrow a range, fail here.
TEST(SceneTest, NoTwoStrawberriesAlike) {
    struct Aspect {
        const char* what;
        double (*difference)(const Berry&, const Berry&);
        double atLeast;
    };
    constexpr Aspect kAspects[] = {
        {"size: length or width, mm", sizeDifference, 1.0},
        {"shape: outline over its width, somewhere along the fruit", outlineDifference, 0.02},
        {"pose: rotation between the fruits' frames, degrees", poseDifference, 10},
        {"surface pattern: seed spacing along or round the fruit, mm", seedSpacingDifference, 0.05},
        {"surface pattern: the noise of bumps, ripeness and seed places", noiseDifference, 1},
    };
    const photograph::Scene scene = photograph::makeScene();
    ASSERT_GE(scene.berries.size(), 18u) << "about twenty strawberries";
    for (const Aspect& aspect : kAspects) {
        for (std::size_t i = 0; i < scene.berries.size(); ++i) {
            for (std::size_t j = i + 1; j < scene.berries.size(); ++j) {
                EXPECT_GE(aspect.difference(scene.berries[i], scene.berries[j]), aspect.atLeast)
                    << aspect.what << ", fruit " << i << " and " << j;
            }
        }
    }
}

} // namespace
