#include "stimuli/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace stimuli {
namespace {

constexpr int kLevels[] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};

std::uint8_t redBlue(int level, int u) { return stimulusTables(level).redBlue[static_cast<std::size_t>(u)]; }
std::uint8_t green(int level, int u) { return stimulusTables(level).green[static_cast<std::size_t>(u)]; }

TEST(FilterTest, TellingValues) {
    struct Case {
        int level, red255, red128, green0, green128;
    };
    constexpr Case kCases[] = {
        {0, 0, 0, 255, 255},      {5, 63, 27, 249, 251},    {10, 89, 40, 243, 246},   {15, 108, 50, 237, 241},
        {20, 124, 59, 231, 237},  {25, 137, 66, 225, 232},  {30, 149, 72, 218, 227},  {35, 160, 78, 211, 221},
        {40, 170, 83, 203, 216},  {45, 179, 88, 196, 210},  {50, 188, 92, 188, 205},  {55, 196, 97, 179, 199},
        {60, 203, 101, 170, 192},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(redBlue(c.level, 255), c.red255);
        EXPECT_EQ(redBlue(c.level, 128), c.red128);
        EXPECT_EQ(green(c.level, 0), c.green0);
        EXPECT_EQ(green(c.level, 128), c.green128);
    }
}

TEST(FilterTest, EdgePixels) {
    struct Case {
        const char* proves;
        int level;
        int r, g, b;    // unfiltered
        int fr, fg, fb; // filtered
    };
    constexpr Case kCases[] = {
        {"black at 60", 60, 0, 0, 0, 0, 170, 0},
        {"black at 05", 5, 0, 0, 0, 0, 249, 0},
        {"white at 60", 60, 255, 255, 255, 203, 255, 203},
        {"white at 05", 5, 255, 255, 255, 63, 255, 63},
        {"magenta at 50 turns grey", 50, 255, 0, 255, 188, 188, 188},
        {"0.5 rounds to the even 0", 5, 10, 0, 0, 0, 249, 0},
        {"1.5 rounds to the even 2", 15, 10, 0, 0, 2, 237, 0},
        {"level 00 is pure green", 0, 200, 17, 90, 0, 255, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.proves);
        const FilterTables t = stimulusTables(c.level);
        EXPECT_EQ(t.redBlue[std::size_t(c.r)], c.fr);
        EXPECT_EQ(t.green[std::size_t(c.g)], c.fg);
        EXPECT_EQ(t.redBlue[std::size_t(c.b)], c.fb);
    }
}

TEST(FilterTest, StoredEntriesDifferFromTheRuleOnlyWhereTheReferenceDoes) {
    struct Case {
        int level, u, rule, stored;
    };
    constexpr Case kCases[] = {{25, 2, 0, 1}, {50, 1, 0, 1}, {55, 10, 6, 5}};
    int differences = 0;
    for (int level : kLevels) {
        const FilterTables rule = filterRule(level);
        const FilterTables stored = stimulusTables(level);
        EXPECT_EQ(rule.green, stored.green) << level;
        for (std::size_t u = 0; u < 256; ++u) {
            differences += rule.redBlue[u] != stored.redBlue[u];
        }
    }
    EXPECT_EQ(differences, 3);
    for (const Case& c : kCases) {
        EXPECT_EQ(filterRule(c.level).redBlue[std::size_t(c.u)], c.rule) << c.level;
        EXPECT_EQ(redBlue(c.level, c.u), c.stored) << c.level;
    }
}

TEST(FilterTest, FullWeightReturnsEveryValue) {
    const FilterTables t = filterRule(100);
    for (std::size_t u = 0; u < 256; ++u) {
        EXPECT_EQ(t.redBlue[u], u);
        EXPECT_EQ(t.green[u], u);
    }
}

TEST(FilterTest, RaisingTheLevelNeverLowersRedBlueNorRaisesGreen) {
    for (std::size_t i = 1; i < std::size(kLevels); ++i) {
        const FilterTables lower = stimulusTables(kLevels[i - 1]);
        const FilterTables higher = stimulusTables(kLevels[i]);
        for (std::size_t u = 0; u < 256; ++u) {
            EXPECT_LE(lower.redBlue[u], higher.redBlue[u]) << kLevels[i] << " u " << u;
            EXPECT_GE(lower.green[u], higher.green[u]) << kLevels[i] << " u " << u;
        }
        EXPECT_EQ(higher.redBlue[0], 0);
        EXPECT_EQ(higher.green[255], 255);
    }
}

// The rule once more, written apart from the library: long double, and exact halves found in
// integers. It also proves that no double-precision entry lies near a half, so a last-bit
// difference in another platform's pow cannot change a table.
struct PlainValue {
    int rounded;
    bool nearHalf;
};

PlainValue plainRule(int level, int u, bool isGreen) {
    if (!isGreen && u >= 1 && u <= 10) {
        const int numerator = level * u; // value = numerator / 100 exactly
        const int floorValue = numerator / 100;
        const int twiceRest = 2 * (numerator % 100);
        const int rounded = twiceRest < 100 ? floorValue : twiceRest > 100 ? floorValue + 1 : floorValue + floorValue % 2;
        return {rounded, false};
    }
    auto decode = [](long double v) {
        const long double s = v / 255.0L;
        return s <= 0.04045L ? s / 12.92L : std::pow((s + 0.055L) / 1.055L, 2.4L);
    };
    auto encode = [](long double m) {
        return m <= 0.0031308L ? 12.92L * m : 1.055L * std::pow(m, 1.0L / 2.4L) - 0.055L;
    };
    const long double w = level / 100.0L;
    const long double layer = isGreen ? 1.0L : 0.0L;
    const long double value = 255.0L * encode(w * decode(u) + (1.0L - w) * layer);
    const long double frac = value - std::floor(value);
    return {static_cast<int>(std::lround(value)), std::fabs(frac - 0.5L) < 1e-6L};
}

TEST(FilterTest, EveryEntryMatchesAPlainEvaluation) {
    for (int level : kLevels) {
        const FilterTables t = filterRule(level);
        for (int u = 0; u < 256; ++u) {
            const PlainValue rb = plainRule(level, u, false);
            const PlainValue g = plainRule(level, u, true);
            EXPECT_EQ(t.redBlue[std::size_t(u)], rb.rounded) << "level " << level << " red/blue " << u;
            EXPECT_EQ(t.green[std::size_t(u)], g.rounded) << "level " << level << " green " << u;
            EXPECT_FALSE(rb.nearHalf || g.nearHalf) << "level " << level << " u " << u;
        }
    }
}

TEST(FilterTest, ApplyFilterWorksChannelByChannel) {
    Picture picture;
    picture.pixel(0, 0)[0] = 255; // red only
    picture.pixel(856, 856)[2] = 128; // blue only, last pixel
    const Picture filtered = applyFilter(picture, stimulusTables(60));
    const std::uint8_t* first = filtered.pixel(0, 0);
    const std::uint8_t* last = filtered.pixel(856, 856);
    EXPECT_EQ((std::array{first[0], first[1], first[2]}), (std::array<std::uint8_t, 3>{203, 170, 0}));
    EXPECT_EQ((std::array{last[0], last[1], last[2]}), (std::array<std::uint8_t, 3>{0, 170, 101}));
}

} // namespace
} // namespace stimuli
