#include "lens.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

constexpr int kMaxBlur = 7;

double encode(double linear) {
    // Highlights roll off instead of clipping flat.
    const double knee = 0.82;
    if (linear > knee) {
        linear = knee + (1 - knee) * (1 - std::exp(-(linear - knee) / (1 - knee)));
    }
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return 255 * v;
}

// Each pixel spreads as a disc of its own blur radius; a pixel gathers the discs that reach it.
std::vector<Vec3> defocus(const std::vector<Vec3>& light, const std::vector<double>& radius, int side) {
    std::vector<Vec3> out(light.size());
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            Vec3 sum;
            double weight = 0;
            for (int dy = -kMaxBlur; dy <= kMaxBlur; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= side) {
                    continue;
                }
                for (int dx = -kMaxBlur; dx <= kMaxBlur; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= side) {
                        continue;
                    }
                    const std::size_t i = std::size_t(sy) * std::size_t(side) + std::size_t(sx);
                    const double r = radius[i];
                    const double d = std::sqrt(double(dx * dx + dy * dy));
                    const double cover = clamp01(r + 0.5 - d);
                    if (cover <= 0) {
                        continue;
                    }
                    const double w = cover / (r * r + 0.35);
                    sum += light[i] * w;
                    weight += w;
                }
            }
            out[std::size_t(y) * std::size_t(side) + std::size_t(x)] = sum / weight;
        }
    }
    return out;
}

} // namespace

stimuli::Picture develop(const std::vector<Vec3>& light, const std::vector<double>& depth, int side, const Exposure& exposure) {
    std::vector<double> radius(light.size());
    for (std::size_t i = 0; i < light.size(); ++i) {
        const double rel = std::fabs(depth[i] - exposure.focusDepth) / depth[i];
        radius[i] = std::min(0.55 + exposure.blurPerDepth * rel, double(kMaxBlur));
    }
    const std::vector<Vec3> soft = defocus(light, radius, side);

    stimuli::Picture picture;
    const double centre = side * 0.5;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(side) + std::size_t(x);
            const double rx = (x - centre) / centre, ry = (y - centre) / centre;
            const double vignette = 1 - 0.10 * (rx * rx + ry * ry);
            // Grain: fine and a little clumped, mostly in brightness, little in colour.
            const double clump = valueNoise(x * 0.7, y * 0.7, 501U);
            const double luma = (hash01(std::uint32_t(x), std::uint32_t(y), 503U) + hash01(std::uint32_t(x), std::uint32_t(y), 509U) - 1) + 0.5 * clump;
            const Vec3 c = soft[i] * (exposure.gain * vignette);
            const double channel[3] = {c.x, c.y, c.z};
            std::uint8_t* out = picture.pixel(x, y);
            for (int k = 0; k < 3; ++k) {
                const double chroma = hash01(std::uint32_t(x), std::uint32_t(y), 521U + std::uint32_t(k)) - 0.5;
                const double v = encode(std::max(channel[k], 0.0));
                const double noisy = v * (1 + exposure.grain * (0.018 * luma + 0.008 * chroma));
                out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(noisy, 0.0, 255.0)));
            }
        }
    }
    return picture;
}

} // namespace photograph
