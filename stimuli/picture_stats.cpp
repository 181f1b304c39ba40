#include "stimuli/picture_stats.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace stimuli {
namespace {

using Sums = std::array<std::uint64_t, 3>;

ChannelMeans meansOf(const Sums& sums, std::size_t count) {
    if (count == 0) {
        return {};
    }
    const auto n = static_cast<double>(count);
    return {static_cast<double>(sums[0]) / n, static_cast<double>(sums[1]) / n, static_cast<double>(sums[2]) / n};
}

} // namespace

bool isStrawberry(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return green <= 60 && std::abs(red - blue) <= 40 && (red >= 40 || blue >= 40);
}

StrawberryRegion strawberryRegion(const Picture& unfiltered) {
    StrawberryRegion region;
    for (int y = 0; y < kPictureSide; ++y) {
        for (int x = 0; x < kPictureSide; ++x) {
            const std::uint8_t* p = unfiltered.pixel(x, y);
            if (!isStrawberry(p[0], p[1], p[2])) {
                continue;
            }
            region.inside[std::size_t(y) * kPictureSide + std::size_t(x)] = 1;
            if (region.pixels++ == 0) {
                region.top = y;
                region.left = x;
                region.right = x;
            }
            region.bottom = y;
            region.left = std::min(region.left, x);
            region.right = std::max(region.right, x);
        }
    }
    return region;
}

PictureMeans pictureMeans(const Picture& picture, const StrawberryRegion& region) {
    Sums whole{};
    Sums inside{};
    for (std::size_t i = 0; i < kPicturePixels; ++i) {
        const std::uint8_t* p = picture.rgb.data() + 3 * i;
        for (std::size_t c = 0; c < 3; ++c) {
            whole[c] += p[c];
            inside[c] += region.inside[i] ? p[c] : 0u;
        }
    }
    return {meansOf(whole, kPicturePixels), meansOf(inside, region.pixels), region.pixels};
}

} // namespace stimuli
