#include "ground_surface.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// Boards run left to right; stain soaks deeper into the soft late wood of each ring.
Surface wood(Vec3 p, Vec3 n) {
    Surface s;
    const double board = std::floor((p.y + 20) / 95.0);
    const auto boardKey = static_cast<std::uint32_t>(static_cast<std::int32_t>(board) + 1000);
    const double x = p.x + hash01(boardKey, 1U) * 400, y = p.y - board * 95;
    const double warp = 5.0 * fractalNoise(x * 0.004, y * 0.02, boardKey, 3) + 1.5 * fractalNoise(x * 0.02, y * 0.05, boardKey + 7U, 2);
    const double rings = (y + warp) / (2.6 + 0.8 * hash01(boardKey, 2U));
    const double ring = rings - std::floor(rings);
    const double late = smoothstep(0.55, 0.8, ring) * (1 - smoothstep(0.88, 1.0, ring));
    const double pores = fractalNoise(x * 0.9, y * 6.0, boardKey + 13U, 2);
    const double streaks = fractalNoise(x * 0.01, y * 0.25, boardKey + 17U, 3);
    const Vec3 light = srgb(250, 128, 184), dark = srgb(228, 88, 152);
    Vec3 albedo = mix(light, dark, clamp01(0.55 * late + 0.25 * (streaks + 0.4) + 0.12 * pores));
    albedo *= 0.93 + 0.05 * hash01(boardKey, 3U);
    // The seam between two boards.
    const double seam = std::fabs(y - 0.5) < 1.2 ? 1 - std::fabs(y - 0.5) / 1.2 : 0;
    albedo *= 1 - 0.55 * seam;
    s.albedo = albedo;
    s.normal = normalize(n + Vec3{0, 0.04 * pores + 0.05 * late, 0});
    s.cavity = 1 - 0.5 * seam;
    s.gloss = 0.025;
    s.shininess = 40;
    s.sheen = 0.06;
    return s;
}

Surface porcelain(Vec3 n) {
    Surface s;
    s.albedo = srgb(242, 240, 240);
    s.normal = n;
    s.gloss = 0.12;
    s.shininess = 900;
    s.sheen = 0.22;
    return s;
}

// Short pastry: pale where it rose, browner on the edges and crests that caught the oven's heat,
// with pores and loose crumbs everywhere.
Surface pastry(const Scene& scene, Vec3 p, Vec3 n, Part part) {
    Surface s;
    const TartShape& tart = scene.tart;
    const double angle = std::atan2(p.y, p.x);
    const double crest = std::pow(std::fabs(std::cos(angle * tart.flutes * 0.5)), 3);
    const double u = angle * tart.outerRadius;
    const double baked = clamp01(0.25 + 0.35 * fractalNoise(u * 0.05, p.z * 0.12, 61U, 3) + 0.3 * crest * (part == Part::ShellOutside ? 1 : 0.5)
                                 + 0.45 * smoothstep(tart.rimLevel - 1.5, tart.rimLevel + 1.3, p.z));
    const double pores = fractalNoise(u * 0.9, p.z * 0.9 + p.x * 0.3, 67U, 3);
    const double crumbs = smoothstep(0.45, 0.75, gradientNoise(p.x * 0.8, p.y * 0.8, p.z * 0.8, 71U));
    const Vec3 pale = srgb(240, 206, 194), golden = srgb(214, 160, 146);
    Vec3 albedo = mix(pale, golden, baked);
    albedo *= 1 - 0.16 * smoothstep(0.2, 0.7, pores) + 0.06 * crumbs;
    s.albedo = albedo;
    const Vec3 bump{gradientNoise(p.x * 1.3, p.y * 1.3, p.z * 1.3, 73U), gradientNoise(p.x * 1.3, p.y * 1.3, p.z * 1.3, 79U),
                    gradientNoise(p.x * 1.3, p.y * 1.3, p.z * 1.3, 83U)};
    s.normal = normalize(n + bump * 0.22);
    s.cavity = 1 - 0.25 * smoothstep(0.3, 0.8, pores);
    s.gloss = 0.01;
    s.shininess = 25;
    s.wrap = 0.1;
    return s;
}

Surface cream(Vec3 p, Vec3 n) {
    Surface s;
    const double soft = fractalNoise(p.x * 0.18, p.y * 0.18, 91U, 3);
    s.albedo = srgb(250, 247, 240) * (0.98 + 0.02 * soft);
    const Vec3 bump{fractalNoise(p.x * 0.3, p.y * 0.3, 93U, 3), fractalNoise(p.x * 0.3, p.y * 0.3, 97U, 3), 0};
    s.normal = normalize(n + bump * 0.25);
    s.gloss = 0.02;
    s.shininess = 30;
    s.sheen = 0.04;
    s.wrap = 0.35;
    return s;
}

} // namespace

Surface groundSurface(const Scene& scene, const GroundHit& hit) {
    const Vec3 n = groundNormal(scene, hit.point.x, hit.point.y);
    switch (hit.part) {
    case Part::Table: return wood(hit.point, n);
    case Part::Plate: return porcelain(n);
    case Part::Cream: return cream(hit.point, n);
    default: return pastry(scene, hit.point, n, hit.part);
    }
}

} // namespace photograph
