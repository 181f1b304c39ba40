#include "ground_surface.h"

#include "cream.h"
#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// Boards run left to right, flat-sawn: each is a plane through a slightly wandering log, so the
// growth rings show as long arches, tight at the board's edges and wide where the cut grazes a
// ring. The stain soaks deeper into the soft late wood of each ring and into the pores.
Surface wood(Vec3 p, Vec3 n) {
    Surface s;
    constexpr double kBoard = 96;
    const double board = std::floor((p.y + 24) / kBoard);
    const auto key = static_cast<std::uint32_t>(static_cast<std::int32_t>(board) + 1000);
    const double x = p.x + hash01(key, 1U) * 900, y = p.y + 24 - board * kBoard;
    const double pith = kBoard * (0.2 + 0.6 * hash01(key, 4U)) + 30 * fractalNoise(x * 0.004, 0.5, key + 3U, 3);
    // The log tapers and the saw ran a little askew: along the board the cut goes deeper into
    // the rings, which draws them out into arches.
    const double depth = std::fabs(18 + 40 * hash01(key, 5U) + (0.04 + 0.03 * hash01(key, 9U)) * (x - 600) + 8 * fractalNoise(x * 0.003, 0.5, key + 11U, 2));
    const double fromPith = std::sqrt((y - pith) * (y - pith) + depth * depth) + 2.5 * fractalNoise(x * 0.015, y * 0.04, key + 7U, 2);
    const double rings = fromPith / (2.2 + 1.2 * hash01(key, 2U));
    const double ring = rings - std::floor(rings);
    const double late = smoothstep(0.55, 0.8, ring) * (1 - smoothstep(0.88, 1.0, ring));
    const double fibres = fractalNoise(x * 0.05, y * 2.2, key + 13U, 3);
    const double pores = smoothstep(0.4, 0.75, gradientNoise(x * 0.3, y * 4.0, key + 19U)) * (0.3 + late);
    const double streaks = fractalNoise(x * 0.006, y * 0.1, key + 17U, 3);
    const Vec3 light = srgb(228, 104, 150), dark = srgb(186, 50, 100);
    Vec3 albedo = mix(light, dark, clamp01(0.7 * late + 0.35 * (streaks + 0.3) + 0.15 * fibres + 0.4 * pores));
    // Each board took the stain its own way.
    albedo = albedo * (0.90 + 0.12 * hash01(key, 3U)) * Vec3{1.0, 0.95 + 0.1 * hash01(key, 6U), 0.96 + 0.08 * hash01(key, 8U)};
    // The gap between two boards, dark and slightly rounded over.
    const double fromSeam = std::min(y, kBoard - y);
    const double seam = 1 - smoothstep(0.4, 1.6, fromSeam);
    albedo *= 1 - 0.6 * seam;
    s.albedo = albedo;
    s.normal = normalize(n + Vec3{0.02 * fibres, 0.04 * late + 0.03 * fibres + (y < kBoard / 2 ? 0.25 : -0.25) * seam, 0});
    s.cavity = 1 - 0.5 * seam - 0.12 * pores;
    s.gloss = 0.03;
    s.roughness = 0.22;
    s.sheen = 0.05;
    return s;
}

Surface porcelain(Vec3 n) {
    Surface s;
    s.albedo = srgb(250, 248, 248);
    s.normal = n;
    s.gloss = 0.08;
    s.roughness = 0.03;
    s.sheen = 0.22;
    return s;
}

// Short pastry: pale where it rose, golden to brown on the rim and the crests of the flutes
// that caught the oven's heat, in uneven patches; a sandy crumb of small grains and pores.
Surface pastry(const Scene& scene, Vec3 p, Vec3 n, Part part) {
    Surface s;
    const TartShape& tart = scene.tart;
    const double angle = std::atan2(p.y, p.x);
    const double c = std::cos(angle * tart.flutes * 0.5);
    const double crest = c * c * c * c;
    const double u = angle * tart.outerRadius;
    const double v = p.z + (part == Part::ShellOutside ? 0 : radius2d(p.x, p.y) * 0.7);
    const double blotches = fractalNoise(u * 0.05, v * 0.1, 61U, 4);
    const double top = smoothstep(tart.rimLevel - 3, tart.rimLevel + 1.2, p.z);
    const double foot = 1 - smoothstep(tart.plateLevel, tart.plateLevel + 6, p.z);
    const double outside = part == Part::ShellOutside ? 1.0 : 0.4;
    const double baked = clamp01(0.05 + 0.5 * blotches + 0.35 * crest * outside + 0.5 * top + 0.2 * foot);
    const double grains = gradientNoise(u * 1.1, v * 1.1, p.x * 0.3, 67U) + 0.6 * gradientNoise(u * 2.6, v * 2.6, p.y * 0.5, 68U);
    const double pores = smoothstep(0.45, 0.75, gradientNoise(u * 0.8, v * 0.8, p.y * 0.2, 69U));
    const double flecks = smoothstep(0.6, 0.9, gradientNoise(u * 1.2, v * 1.2, 71U));
    const Vec3 pale = srgb(252, 238, 228), golden = srgb(240, 198, 168), brown = srgb(206, 144, 110);
    Vec3 albedo = baked < 0.6 ? mix(pale, golden, baked / 0.6) : mix(golden, brown, (baked - 0.6) / 0.4);
    albedo = mix(albedo, brown, 0.15 * flecks);
    albedo *= (1 - 0.2 * pores) * (1 + 0.07 * grains);
    s.albedo = albedo;
    const Vec3 grit{gradientNoise(p.x * 1.1, p.y * 1.1, p.z * 1.1, 79U), gradientNoise(p.x * 1.1, p.y * 1.1, p.z * 1.1, 83U),
                    gradientNoise(p.x * 1.1, p.y * 1.1, p.z * 1.1, 89U)};
    const Vec3 lumps{gradientNoise(p.x * 0.25, p.y * 0.25, p.z * 0.25, 97U), gradientNoise(p.x * 0.25, p.y * 0.25, p.z * 0.25, 101U),
                     gradientNoise(p.x * 0.25, p.y * 0.25, p.z * 0.25, 103U)};
    const Vec3 sand{gradientNoise(p.x * 2.6, p.y * 2.6, p.z * 2.6, 107U), gradientNoise(p.x * 2.6, p.y * 2.6, p.z * 2.6, 109U),
                    gradientNoise(p.x * 2.6, p.y * 2.6, p.z * 2.6, 113U)};
    s.normal = normalize(n + grit * 0.4 + sand * 0.25 + lumps * 0.2);
    s.cavity = 1 - 0.3 * pores;
    s.wrap = 0.3;
    s.sheen = 0.02;
    return s;
}

// Whipped cream: soft, a little translucent, with a faint satin shine; its air pockets are dark
// inside.
Surface cream(Vec3 p, Vec3 n) {
    Surface s;
    const double soft = fractalNoise(p.x * 0.18, p.y * 0.18, 91U, 3);
    s.albedo = srgb(251, 247, 238) * (0.97 + 0.03 * soft);
    const Vec3 fine{gradientNoise(p.x * 1.4, p.y * 1.4, 99U), gradientNoise(p.x * 1.4, p.y * 1.4, 101U), 0};
    s.normal = normalize(n + fine * 0.05);
    s.cavity = 1 - 0.3 * airPocket(p.x, p.y);
    s.gloss = 0.025;
    s.roughness = 0.25;
    s.sheen = 0.03;
    s.wrap = 0.5;
    s.scatter = 0.7;
    return s;
}

} // namespace

Surface groundSurface(const Scene& scene, const GroundHit& hit) {
    const Vec3 n = groundNormal(scene, hit.point.x, hit.point.y);
    switch (hit.part) {
    case Part::Table: return wood(hit.point, n);
    case Part::Plate: return porcelain(n);
    case Part::Cream: return cream(hit.point, n);
    case Part::Crumb: return pastry(scene, hit.point, n, Part::ShellRim);
    default: return pastry(scene, hit.point, n, hit.part);
    }
}

} // namespace photograph
