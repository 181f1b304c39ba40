#include "berry_surface.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// Sizes against the fruit's own seed spacing: wide shallow dimples that meet their neighbours,
// which gives the skin its quilted look, and small seeds standing in them.
constexpr double kPitRadius = 0.40;
constexpr double kPitDepth = 0.08;
constexpr double kRimHeight = 0.010;
constexpr double kSeedLength = 0.19;  // half length, along the fruit
constexpr double kSeedWidth = 0.11;   // half width
constexpr double kSeedHeight = 0.08;

struct Seed {
    double along = 0, around = 0;  // mm from the seed's centre on the skin
    double distance = 1e9;
    double scale = 1;              // of the seed and its dimple
    std::uint32_t key = 0;         // tells the seeds apart
};

// The seeds sit in staggered rings round the fruit, each ring and each seed a little off its place.
Seed nearestSeed(const Berry& b, const BerryPoint& at) {
    Seed best;
    const double h = at.along * b.length;
    const int row = static_cast<int>(std::lround(h / b.seedRow));
    for (int k = row - 1; k <= row + 1; ++k) {
        if (k < 1) {
            continue;
        }
        const std::uint32_t rowKey = hash(b.seed, static_cast<std::uint32_t>(k));
        const double rowH = k * b.seedRow + (hash01(rowKey, 1U) - 0.5) * 0.6;
        const double rowT = rowH / b.length;
        if (rowT > 0.985) {
            continue;
        }
        const double radius = berryProfile(b, rowT);
        const int count = std::max(5, static_cast<int>(std::lround(2 * kPi * radius / b.seedSpacing)));
        // Towards the tip the seeds crowd together and are smaller.
        const double scale = 1 - 0.55 * smoothstep(0.7, 0.98, rowT);
        const double offset = (k % 2) * 0.5 + hash01(rowKey, 2U);
        const double slot = at.around / (2 * kPi) * count - offset;
        const int nearest = static_cast<int>(std::lround(slot));
        for (int j = nearest - 1; j <= nearest + 1; ++j) {
            const auto wrapped = static_cast<std::uint32_t>(((j % count) + count) % count);
            const double jitter = (hash01(rowKey, wrapped, 3U) - 0.5) * 0.6;
            double dAngle = (slot - j - jitter) / count * 2 * kPi;
            const double dAround = dAngle * at.radius;
            const double dAlong = h - rowH - (hash01(rowKey, wrapped, 4U) - 0.5) * 0.45 * b.seedRow;
            const double d = radius2d(dAround, dAlong);
            if (d < best.distance) {
                best = {dAlong, dAround, d, scale, hash(rowKey, wrapped)};
            }
        }
    }
    return best;
}

struct Relief {
    double along = 0, around = 0;  // slope of the skin's height over its smooth shape
    double pit = 0;                // 1 at the bottom of a dimple, 0 outside it
    double seed = 0;               // 1 on a seed, smooth at its edge
};

// The height of the skin round one seed: a dimple with a soft raised rim, the seed standing in it.
Relief relief(const Berry& b, const Seed& seed) {
    Relief r;
    const double spacing = 0.5 * (b.seedRow + b.seedSpacing) * seed.scale;
    const double pitRadius = kPitRadius * spacing, d = std::max(seed.distance, 1e-6);
    const double ua = seed.along / d, uc = seed.around / d;
    double slope = 0;
    if (d < pitRadius) {
        const double u = d / pitRadius;
        r.pit = (1 - u * u) * (1 - u * u);
        // Some seeds sit deeper than others.
        const double depth = kPitDepth * (0.6 + 0.8 * hash01(seed.key, 5U));
        slope += depth * spacing * 4 * u * (1 - u * u) / pitRadius;
    }
    const double rimWidth = 0.3 * pitRadius, off = (d - pitRadius) / rimWidth;
    slope += -kRimHeight * spacing * 2 * off / rimWidth * std::exp(-off * off);
    r.along = slope * ua;
    r.around = slope * uc;
    // Seeds differ in size and lie a little askew in their dimples.
    const double size = spacing * (0.8 + 0.4 * hash01(seed.key, 1U));
    const double a = seed.along / (kSeedLength * size), c = seed.around / (kSeedWidth * size);
    const double e = a * a + c * c;
    if (e < 1.2) {
        const double top = std::sqrt(std::max(1 - e, 0.04));
        const double height = kSeedHeight * size;
        const double inSeed = 1 - smoothstep(0.75, 1.15, e);
        r.along = mix(r.along, -height * a / (kSeedLength * size * top), inSeed);
        r.around = mix(r.around, -height * c / (kSeedWidth * size * top), inSeed);
        r.seed = inSeed;
    }
    return r;
}

Surface skin(const Berry& b, Vec3 p, const BerryPoint& at) {
    Surface s;
    const Vec3 smooth = berryNormal(b, p);
    const Vec3 q = p - b.base;
    // Ripeness is uneven: darker patches, paler shoulders and a deeper colour towards the tip.
    const double patches = fractalNoise(q.x * 0.09, q.y * 0.09, q.z * 0.09, b.seed + 11U, 3);
    const double fine = fractalNoise(q.x * 0.7, q.y * 0.7, q.z * 0.7, b.seed + 23U, 2);
    const double shoulders = 1 - smoothstep(0.05, 0.35, at.along);
    const double shade = 0.9 + 0.24 * patches + 0.05 * fine + 0.10 * shoulders - 0.16 * at.along * at.along;
    Vec3 albedo = b.albedo * shade;
    // Redder at the shoulders and in some patches, bluer towards the tip.
    const double hue = fractalNoise(q.x * 0.06, q.y * 0.06, q.z * 0.06, b.seed + 13U, 2);
    albedo.x *= 1 + 0.06 * hue + 0.07 * (0.5 - at.along);
    albedo.z *= 1 - 0.06 * hue + 0.07 * (at.along - 0.5);

    const Seed seed = nearestSeed(b, at);
    const Relief r = relief(b, seed);
    const Vec3 around = normalize(cross(b.axis, smooth));
    const Vec3 along = cross(smooth, around);
    s.normal = normalize(smooth - along * r.along - around * r.around);
    // Thinner flesh over the bottom of a dimple shows deeper.
    albedo *= 1 - 0.12 * r.pit;
    s.cavity = 1 - 0.22 * r.pit * (1 - r.seed);
    // The seeds: paler than the skin, some darker where they have dried.
    const Vec3 tone = mix(Vec3{0.92, 0.012, 0.52}, Vec3{0.32, 0.003, 0.20}, hash01(seed.key, 3U) * hash01(seed.key, 4U));
    s.albedo = mix(albedo, tone, r.seed * (hash01(seed.key, 2U) > 0.06 ? 1.0 : 0.0));
    // Glaze lies thicker on some fruit than others; the seeds shine through it.
    s.gloss = (0.13 + 0.08 * hash01(b.seed, 31U)) * (1 + 0.4 * r.seed);
    s.roughness = mix(0.15 + 0.06 * hash01(b.seed, 37U), 0.05, r.seed);
    s.sheen = 0;
    s.scatter = 0.4;
    return s;
}

// A cut through the fruit: under the skin a band of deep-coloured cortex, paler flesh inside it,
// a white core up the middle, and fine white strands fanning out from the core to the seeds,
// bending towards the tip on their way. The cut is wet: its cells glint.
Surface flesh(const Berry& b, Vec3 p, const BerryPoint& at) {
    Surface s;
    const double r = std::fabs(at.across);
    const double t = at.along;
    const Vec3 q = p - b.base;
    const double grain = fractalNoise(q.x * 1.3, q.y * 1.3, q.z * 1.3, b.seed + 41U, 2);
    const double cells = gradientNoise(q.x * 3.1, q.y * 3.1, q.z * 3.1, b.seed + 43U);
    // The core: widest a third of the way down, gone before the tip.
    const double coreWidth = 0.30 * std::sqrt(std::max(std::sin(kPi * std::min(t / 0.85, 1.0)), 0.0)) + 0.04;
    const double core = (1 - smoothstep(coreWidth * 0.6, coreWidth * 1.3, r + 0.04 * grain)) * smoothstep(0.02, 0.1, t);
    double strands = 0;
    const std::uint32_t sideKey = hash(b.seed, at.across < 0 ? 1U : 2U);
    const double out = clamp01((r - coreWidth * 0.8) / (1 - coreWidth * 0.8));
    const double wander = 0.015 * fractalNoise(t * 9, r * 5, b.seed + 47U, 2);
    for (std::uint32_t i = 0; i < 11; ++i) {
        const double start = 0.04 + 0.075 * i + 0.03 * (hash01(sideKey, i) - 0.5) + wander;
        const double expected = start + (0.10 + 0.08 * hash01(sideKey, i, 1U)) * std::pow(out, 1.3);
        const double width = 0.005 + 0.004 * out;
        const double z = (t - expected) / width;
        strands += std::exp(-z * z) * (1 - 0.6 * out) * (0.4 + 0.6 * hash01(sideKey, i, 2U));
    }
    strands *= smoothstep(0.0, 0.15, out) * (1 - smoothstep(0.85, 0.95, r));
    const Vec3 white = srgb(248, 204, 240), pale = srgb(236, 136, 214), deep = srgb(212, 48, 190);
    const Vec3 rim = b.albedo * 0.85;
    Vec3 albedo = mix(pale, deep, smoothstep(0.45, 0.9, r + 0.06 * grain));
    albedo = mix(albedo, white, clamp01(core * 0.9 + 0.55 * std::min(strands, 1.0)));
    albedo = mix(albedo, rim, smoothstep(0.92, 0.99, r));
    s.albedo = albedo * (0.95 + 0.04 * grain + 0.03 * cells);
    // Not quite flat: the knife left it a little wavy, and every cell bulges.
    const Vec3 tilt{fractalNoise(q.x * 0.5, q.y * 0.5, b.seed + 51U, 2) + 0.5 * cells, fractalNoise(q.y * 0.5, q.z * 0.5, b.seed + 53U, 2) + 0.5 * gradientNoise(q.y * 3.1, q.z * 3.1, b.seed + 57U), 0};
    s.normal = normalize(at.face + tilt * 0.07);
    s.gloss = 0.09;
    s.roughness = 0.06;
    s.wrap = 0.45;
    s.scatter = 0.5;
    return s;
}

} // namespace

Surface berrySurface(const Berry& b, Vec3 p) {
    const BerryPoint at = berryPoint(b, p);
    return at.onCut ? flesh(b, p, at) : skin(b, p, at);
}

} // namespace photograph
