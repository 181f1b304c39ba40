#include "lens.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

double encode(double linear) {
    // Highlights roll off instead of clipping flat.
    const double knee = 0.6;
    if (linear > knee) {
        linear = knee + (1 - knee) * (1 - std::exp(-(linear - knee) / (1 - knee)));
    }
    const double v = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return 255 * v;
}

constexpr int kTile = 16;

// The largest blur radius in each tile and its neighbours: no disc from further away reaches a
// pixel of the tile, so the gather need look no further. Looking further changes nothing, so the
// tiles may lie anywhere: a crop gets the same pixels as the whole picture.
std::vector<int> reachPerTile(const std::vector<double>& radius, const Crop& area, int tilesX, int tilesY) {
    std::vector<double> largest(std::size_t(tilesX) * std::size_t(tilesY), 0.0);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            double& m = largest[std::size_t(y / kTile) * std::size_t(tilesX) + std::size_t(x / kTile)];
            m = std::max(m, radius[std::size_t(y) * std::size_t(area.width) + std::size_t(x)]);
        }
    }
    std::vector<int> reach(largest.size(), 0);
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) {
            double m = 0;
            for (int ny = std::max(ty - 1, 0); ny <= std::min(ty + 1, tilesY - 1); ++ny) {
                for (int nx = std::max(tx - 1, 0); nx <= std::min(tx + 1, tilesX - 1); ++nx) {
                    m = std::max(m, largest[std::size_t(ny) * std::size_t(tilesX) + std::size_t(nx)]);
                }
            }
            reach[std::size_t(ty) * std::size_t(tilesX) + std::size_t(tx)] = std::min(kLensReach, static_cast<int>(std::ceil(m + 0.5)));
        }
    }
    return reach;
}

// Each pixel spreads as a disc of its own blur radius; a pixel gathers the discs that reach it.
std::vector<Vec3> defocus(const std::vector<Vec3>& light, const std::vector<double>& radius, const Crop& scene, const Crop& picture) {
    const int tilesX = (scene.width + kTile - 1) / kTile, tilesY = (scene.height + kTile - 1) / kTile;
    const std::vector<int> reach = reachPerTile(radius, scene, tilesX, tilesY);
    std::vector<Vec3> out(picture.pixels());
    for (int y = picture.top; y < picture.top + picture.height; ++y) {
        for (int x = picture.left; x < picture.left + picture.width; ++x) {
            const int far = reach[std::size_t((y - scene.top) / kTile) * std::size_t(tilesX) + std::size_t((x - scene.left) / kTile)];
            Vec3 sum;
            double weight = 0;
            for (int dy = -far; dy <= far; ++dy) {
                const int sy = y + dy;
                if (sy < scene.top || sy >= scene.top + scene.height) {
                    continue;
                }
                for (int dx = -far; dx <= far; ++dx) {
                    const int sx = x + dx;
                    if (sx < scene.left || sx >= scene.left + scene.width) {
                        continue;
                    }
                    const std::size_t i = scene.index(sx, sy);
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
            out[picture.index(x, y)] = sum / weight;
        }
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> develop(const std::vector<Vec3>& light, const std::vector<double>& depth, const Crop& scene,
                                  const Crop& picture, const Exposure& exposure) {
    std::vector<double> radius(light.size());
    for (std::size_t i = 0; i < light.size(); ++i) {
        const double rel = std::fabs(depth[i] - exposure.focusDepth) / depth[i];
        radius[i] = std::min(0.55 + exposure.blurPerDepth * rel, double(kLensReach));
    }
    const std::vector<Vec3> soft = defocus(light, radius, scene, picture);

    std::vector<std::uint8_t> rgb(picture.pixels() * 3);
    const double centre = stimuli::kPictureSide * 0.5;
    for (int y = picture.top; y < picture.top + picture.height; ++y) {
        for (int x = picture.left; x < picture.left + picture.width; ++x) {
            const std::size_t i = picture.index(x, y);
            const double rx = (x - centre) / centre, ry = (y - centre) / centre;
            const double vignette = 1 - 0.13 * (rx * rx + ry * ry);
            // Grain: fine and a little clumped, mostly in brightness, little in colour; as in a
            // sensor, it shows in the shadows nearly as much as in the light.
            const double clump = valueNoise(x * 0.7, y * 0.7, 501U);
            const double luma = (hash01(std::uint32_t(x), std::uint32_t(y), 503U) + hash01(std::uint32_t(x), std::uint32_t(y), 509U) - 1) + 0.5 * clump;
            const Vec3 c = soft[i] * (exposure.gain * vignette);
            const double channel[3] = {c.x, c.y, c.z};
            for (std::size_t k = 0; k < 3; ++k) {
                const double chroma = hash01(std::uint32_t(x), std::uint32_t(y), 521U + std::uint32_t(k)) - 0.5;
                const double v = encode(std::max(channel[k], 0.0));
                const double noisy = v + exposure.grain * ((1.6 + 0.008 * v) * luma + 1.6 * chroma);
                rgb[i * 3 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(noisy, 0.0, 255.0)));
            }
        }
    }
    return rgb;
}

} // namespace photograph
