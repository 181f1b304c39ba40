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
    std::uint32_t key = 0;         // tells the seeds apart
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
            const double d = radius2d(dAround, dAlong);
            if (d < best.distance) {
                best = {dAlong, dAround, d, hash(rowKey, wrapped)};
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
    // Redder at the shoulders, a little bluer towards the tip.
    albedo.x *= 1 + 0.05 * patches + 0.07 * (0.5 - at.along);
    albedo.z *= 1 + 0.07 * (at.along - 0.5);

    const NearestSeed seed = nearestSeed(b, at);
    // The skin swells a little between the pits and catches more light there.
    albedo *= 1 + 0.07 * smoothstep(kPitRadius, kPitRadius * 1.7, seed.distance);
    if (seed.distance < kPitRadius) {
        const double u = seed.distance / kPitRadius;
        const double pit = (1 - u * u) * (1 - u * u);
        // Tilt the normal into the pit: its wall faces the seed.
        const Vec3 tangentAround = normalize(cross(b.axis, n));
        const Vec3 tangentAlong = normalize(cross(n, tangentAround));
        const Vec3 outwards = tangentAround * seed.around + tangentAlong * seed.along;
        const double slope = 4 * u * (1 - u * u) / std::max(seed.distance, 1e-6);
        n = normalize(n - outwards * (slope * 0.3));
        s.cavity = 1 - 0.4 * pit;
        const double size = kSeedRadius * (0.7 + 0.5 * hash01(seed.key, 1U));
        if (seed.distance < size && hash01(seed.key, 2U) > 0.08) {
            // The seed itself stands a little proud in its pit, paler than the skin, some
            // darker where they have dried.
            const double core = 1 - seed.distance / size;
            const Vec3 tone = mix(Vec3{0.84, 0.03, 0.6}, Vec3{0.42, 0.008, 0.3}, hash01(seed.key, 3U) * hash01(seed.key, 4U));
            albedo = mix(albedo, tone, smoothstep(0.0, 0.45, core));
            n = normalize(n + outwards * (1.6 / size));
            s.cavity = mix(s.cavity, 1.0, smoothstep(0.0, 0.6, core));
        }
    }
    s.albedo = albedo;
    s.normal = n;
    // Glaze lies thicker on some fruit than others.
    s.gloss = 0.07 + 0.05 * hash01(b.seed, 31U);
    s.roughness = 0.03 + 0.02 * hash01(b.seed, 37U);
    s.sheen = 0;
    s.wrap = 0.22;
    return s;
}

// A cut through the fruit: pale flesh, a white pith up the middle, strands fanning out from it to
// the seeds, and the red-purple rim of the skin.
Surface flesh(const Berry& b, Vec3 p, const BerryPoint& at) {
    Surface s;
    const double r = std::fabs(at.across);
    const double t = at.along;
    const Vec3 q = p - b.base;
    const double pithWidth = 0.34 * std::pow(1 - std::min(t, 0.99), 0.7);
    const double pith = (1 - smoothstep(pithWidth * 0.7, pithWidth * 1.25, r)) * smoothstep(0.0, 0.06, t) * (1 - smoothstep(0.6, 0.85, t));
    double strands = 0;
    const std::uint32_t sideKey = hash(b.seed, at.across < 0 ? 1U : 2U);
    const double wander = 0.02 * fractalNoise(t * 9, r * 5, b.seed + 47U, 2);
    for (std::uint32_t i = 0; i < 6; ++i) {
        const double start = 0.05 + 0.12 * i + 0.05 * (hash01(sideKey, i) - 0.5) + wander;
        const double out = (r - pithWidth * 0.8) / (1 - pithWidth * 0.8);
        if (out < 0 || out > 1) {
            continue;
        }
        // Each strand leaves the pith and bends towards the tip on its way to the skin.
        const double expected = start + (0.12 + 0.1 * hash01(sideKey, i, 1U)) * std::pow(out, 1.4);
        const double width = 0.008 + 0.005 * out;
        const double z = (t - expected) / width;
        strands += std::exp(-z * z) * (1 - 0.7 * out) * (0.5 + 0.5 * hash01(sideKey, i, 2U));
    }
    const double grain = fractalNoise(q.x * 1.3, q.y * 1.3, q.z * 1.3, b.seed + 41U, 2);
    const double cells = gradientNoise(q.x * 3.1, q.y * 3.1, q.z * 3.1, b.seed + 43U);
    const Vec3 pale = srgb(238, 150, 218);
    const Vec3 deep = srgb(218, 70, 196);
    const Vec3 rim = b.albedo * 0.9;
    Vec3 albedo = mix(pale, deep, smoothstep(0.25, 0.92, r + 0.08 * grain));
    albedo = mix(albedo, srgb(246, 204, 236), clamp01(pith * 0.8 + 0.35 * std::min(strands, 1.0)));
    albedo = mix(albedo, rim, smoothstep(0.84, 0.96, r));
    s.albedo = albedo * (0.96 + 0.03 * grain + 0.02 * cells);
    // The cut is wet and not quite flat.
    const Vec3 tilt{fractalNoise(q.x * 0.5, q.y * 0.5, b.seed + 51U, 2) + 0.3 * cells, fractalNoise(q.y * 0.5, q.z * 0.5, b.seed + 53U, 2), 0};
    s.normal = normalize(at.face + tilt * 0.06);
    s.gloss = 0.06;
    s.roughness = 0.05;
    s.wrap = 0.45;
    return s;
}

} // namespace

Surface berrySurface(const Berry& b, Vec3 p) {
    const BerryPoint at = berryPoint(b, p);
    return at.onCut ? flesh(b, p, at) : skin(b, p, at);
}

} // namespace photograph
