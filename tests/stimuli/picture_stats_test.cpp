#include "stimuli/picture_stats.h"

#include <gtest/gtest.h>

namespace stimuli {
namespace {

TEST(PictureStatsTest, StrawberryRegionBorders) {
    struct Case {
        const char* proves;
        std::uint8_t r, g, b;
        bool inside;
    };
    constexpr Case kCases[] = {
        {"lit fruit", 229, 5, 218, true},
        {"shaded fruit", 88, 0, 87, true},
        {"green 60 is in", 200, 60, 200, true},
        {"green 61 is out", 200, 61, 200, false},
        {"red 40 over blue is in", 140, 0, 100, true},
        {"red 41 over blue is out", 141, 0, 100, false},
        {"blue 41 over red is out", 100, 0, 141, false},
        {"red 40 alone is enough", 40, 0, 0, true},
        {"blue 40 alone is enough", 0, 0, 40, true},
        {"both 39 is too dark", 39, 0, 39, false},
        {"pink wood", 243, 112, 172, false},
        {"near-white plate", 250, 248, 246, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(isStrawberry(c.r, c.g, c.b), c.inside) << c.proves;
    }
}

// The mask comes from the unfiltered picture; the filtered one's own colours do not matter.
TEST(PictureStatsTest, RegionTakenFromUnfilteredAppliesToAnyPicture) {
    Picture unfiltered; // black: not strawberry
    const std::uint8_t fruit[3] = {200, 0, 190};
    for (auto [x, y] : {std::pair{10, 100}, {856, 720}, {3, 400}}) {
        std::copy(fruit, fruit + 3, unfiltered.pixel(x, y));
    }
    const StrawberryRegion region = strawberryRegion(unfiltered);
    EXPECT_EQ(region.pixels, 3u);
    EXPECT_EQ(region.top, 100);
    EXPECT_EQ(region.bottom, 720);
    EXPECT_EQ(region.left, 3);
    EXPECT_EQ(region.right, 856);

    Picture filtered;
    for (std::size_t i = 0; i < filtered.rgb.size(); i += 3) {
        filtered.rgb[i + 1] = 255; // pure green everywhere, as level 00
    }
    filtered.pixel(10, 100)[0] = 30;
    const PictureMeans means = pictureMeans(filtered, region);
    EXPECT_DOUBLE_EQ(means.region.red, 10.0);
    EXPECT_DOUBLE_EQ(means.region.green, 255.0);
    EXPECT_DOUBLE_EQ(means.whole.red, 30.0 / double(kPicturePixels));
    EXPECT_DOUBLE_EQ(means.whole.green, 255.0);
    EXPECT_EQ(means.regionPixels, 3u);

    const PictureMeans none = pictureMeans(filtered, strawberryRegion(Picture{}));
    EXPECT_EQ(none.regionPixels, 0u);
    EXPECT_EQ(none.region.green, 0.0);
}

} // namespace
} // namespace stimuli
