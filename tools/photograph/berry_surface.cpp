#include "berry_surface.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

constexpr double kSeedRow = 3.3;      // mm between rings of seeds along the fruit
constexpr double kSeedSpacing = 3.6;  // mm between seeds round a ring
constexpr double kPitRadius = 1.05;
constexpr double kSeedRadius = 0.36;

struct NearestSeed {
    double along = 0, around = 0;  // mm from the seed's centre on the skin
    double distance = 1e9;
};

NearestSeed nearestSeed(const Berry& b, const BerryPoint& at) {
    NearestSeed best;
    const double h = at.along * b.length;
    const int row = static_cast<int>(std::lround(h / kSeedRow));
    for (int k = row - 1; k <= row + 1; ++k) {
        if (k < 1) {
            continue;
        }
        const std::uint32_t rowKey = hash(b.seed, static_cast<std::uint32_t>(k));
        const double rowH = k * kSeedRow + (hash01(rowKey, 1U) - 0.5) * 0.6;
        const double rowT = rowH / b.length;
        if (rowT > 0.96) {
            continue;
        }
        const double radius = berryProfile(b, rowT);
        const int count = std::max(3, static_cast<int>(std::lround(2 * kPi * radius / kSeedSpacing)));
        const double offset = (k % 2) * 0.5 + hash01(rowKey, 2U);
        const double slot = at.around / (2 * kPi) * count - offset;
        const int nearest = static_cast<int>(std::lround(slot));
        for (int j = nearest - 1; j <= nearest + 1; ++j) {
            const auto wrapped = static_cast<std::uint32_t>(((j % count) + count) % count);
            const double jitter = (hash01(rowKey, wrapped, 3U) - 0.5) * 0.35;
            double dAngle = (slot - j - jitter) / count * 2 * kPi;
            const double dAround = dAngle * at.radius;
            const double dAlong = h - rowH - (hash01(rowKey, wrapped, 4U) - 0.5) * 0.8;
            const double d = std::hypot(dAround, dAlong);
            if (d < best.distance) {
                best = {dAlong, dAround, d};
            }
        }
    }
    return best;
}

Surface skin(const Berry& b, Vec3 p, const BerryPoint& at) {
    Surface s;
    Vec3 n = berryNormal(b, p);
    const Vec3 q = p - b.base;
    // Ripeness is uneven: darker patches and a deeper colour towards the tip.
    const double patches = fractalNoise(q.x * 0.09, q.y * 0.09, q.z * 0.09, b.seed + 11U, 3);
    const double fine = fractalNoise(q.x * 0.7, q.y * 0.7, q.z * 0.7, b.seed + 23U, 2);
    double shade = 0.88 + 0.18 * patches + 0.04 * fine - 0.12 * at.along * at.along;
    Vec3 albedo = b.albedo * shade;
    albedo.x *= 1 + 0.05 * patches;

    const NearestSeed seed = nearestSeed(b, at);
    if (seed.distance < kPitRadius) {
        const double u = seed.distance / kPitRadius;
        const double pit = (1 - u * u) * (1 - u * u);
        // Tilt the normal into the pit: its wall faces the seed.
        const Vec3 tangentAround = normalize(cross(b.axis, n));
        const Vec3 tangentAlong = normalize(cross(n, tangentAround));
        const double slope = 0.9 * 4 * u * (1 - u * u) / std::max(seed.distance, 1e-6);
        n = normalize(n + (tangentAround * seed.around + tangentAlong * seed.along) * (slope * 0.35));
        s.cavity = 1 - 0.45 * pit;
        if (seed.distance < kSeedRadius) {
            const double core = 1 - seed.distance / kSeedRadius;
            albedo = mix(albedo, Vec3{0.80, 0.022, 0.56}, smoothstep(0.0, 0.5, core));
            n = normalize(n + (tangentAround * seed.around + tangentAlong * seed.along) * (-0.8));
        }
    }
    s.albedo = albedo;
    s.normal = n;
    s.gloss = 0.085;
    s.shininess = 380;
    s.sheen = 0;
    s.wrap = 0.22;
    return s;
}

// A cut through the fruit: pale flesh, a white pith up the middle, strands fanning to the seeds,
// and the red rim of the skin.
Surface flesh(const Berry& b, Vec3 p, const BerryPoint& at) {
    Surface s;
    const double r = std::fabs(at.across);
    const double t = at.along;
    const Vec3 q = p - b.base;
    const double pith = std::exp(-std::pow(r / (0.30 - 0.18 * t), 2)) * smoothstep(0.0, 0.12, t) * (1 - smoothstep(0.62, 0.9, t));
    double strands = 0;
    for (int i = 0; i < 7; ++i) {
        // Each strand leaves the pith and bends out to the skin further up.
        const double start = 0.08 + 0.09 * i;
        const double rel = t - start;
        if (rel < 0) {
            continue;
        }
        const double curve = 0.18 + 0.85 * std::sqrt(rel / 0.5);
        strands += std::exp(-std::pow((r - curve) / 0.035, 2)) * (1 - smoothstep(0.8, 1.0, r)) * 0.5;
    }
    const double grain = fractalNoise(q.x * 1.1, q.y * 1.1, q.z * 1.1, b.seed + 41U, 2);
    const Vec3 pale = srgb(240, 168, 222);
    const Vec3 deep = srgb(226, 96, 206);
    const Vec3 rim = b.albedo * 0.95;
    Vec3 albedo = mix(pale, deep, smoothstep(0.25, 0.85, r) * (0.8 + 0.2 * grain));
    albedo = mix(albedo, srgb(250, 222, 240), clamp01(pith * 0.9 + std::min(strands, 0.45)));
    albedo = mix(albedo, rim, smoothstep(0.84, 0.96, r));
    s.albedo = albedo * (0.97 + 0.04 * grain);
    // The cut is wet and not quite flat.
    const Vec3 tilt{fractalNoise(q.x * 0.5, q.y * 0.5, b.seed + 51U, 2), fractalNoise(q.y * 0.5, q.z * 0.5, b.seed + 53U, 2), 0};
    s.normal = normalize(b.cutNormal + tilt * 0.05);
    s.gloss = 0.05;
    s.shininess = 220;
    s.sheen = 0.03;
    s.wrap = 0.45;
    return s;
}

} // namespace

Surface berrySurface(const Berry& b, Vec3 p) {
    const BerryPoint at = berryPoint(b, p);
    return at.onCut ? flesh(b, p, at) : skin(b, p, at);
}

} // namespace photograph
