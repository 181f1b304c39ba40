#include "ground.h"

#include "cream.h"
#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// Above this nothing but fruit.
constexpr double kTopOfGround = 36;
// The steep walls of shell and plate rise over this width, so marching can find them.
constexpr double kWallWidth = 0.9;

double plateHeight(const PlateShape& plate, double x, double y) {
    const double r = radius2d(x - plate.centre.x, y - plate.centre.y);
    if (r >= plate.edgeRadius) {
        return -1;
    }
    const double rise = plate.wellLevel + (plate.rimLevel - plate.wellLevel) * smoothstep(plate.wellRadius, plate.rimRadius, r);
    const double lipT = clamp01((r - plate.rimRadius) / (plate.edgeRadius - plate.rimRadius));
    const double lip = rise - 2.2 * lipT * lipT;
    // A rounded edge down to the table.
    const double edge = std::sqrt(clamp01((plate.edgeRadius - r) / 2.5));
    return lip * edge;
}

} // namespace

double shellOuterRadius(const TartShape& tart, double angle) {
    const double c = std::cos(angle * tart.flutes * 0.5);
    const double rounded = std::sqrt(c * c + 0.012);
    return tart.outerRadius - tart.fluteDepth * (1.006 - rounded);
}

// Bits of pastry that broke off when the tart was cut free of its tin, scattered on the plate
// close to the shell: at most one in each 5 mm cell.
double crumbHeight(const TartShape& tart, double x, double y, double r) {
    constexpr double kCell = 5;
    if (r > tart.outerRadius + 24) {
        return 0;
    }
    const double cx = std::floor(x / kCell), cy = std::floor(y / kCell);
    // A crumb is smaller than half a cell: only this cell and the three nearest can reach here.
    const int nx = x / kCell - cx < 0.5 ? -1 : 1, ny = y / kCell - cy < 0.5 ? -1 : 1;
    double top = 0;
    for (const int dy : {0, ny}) {
        for (const int dx : {0, nx}) {
            const auto kx = static_cast<std::uint32_t>(static_cast<std::int32_t>(cx) + dx);
            const auto ky = static_cast<std::uint32_t>(static_cast<std::int32_t>(cy) + dy);
            const std::uint32_t key = hash(kx, ky, 211U);
            const double chance = double(key & 0xffffU) / 65536.0;
            if (chance > 0.55) {
                continue;
            }
            const std::uint32_t where = hash(key);
            const double px = (cx + dx + double(where & 0xffffU) / 65536.0) * kCell;
            const double py = (cy + dy + double(where >> 16) / 65536.0) * kCell;
            const double from = radius2d(px, py) - tart.outerRadius;
            // Thicker near the shell, none under it.
            const double near = 1 - from / 20;
            if (from < 0.5 || chance > 0.55 * near * near) {
                continue;
            }
            const double grow = double(key >> 16) / 65536.0;
            const double size = 0.35 + 1.1 * grow * grow;
            // Broken, not rolled: a ragged outline and a flattish, lumpy top.
            const double ragged = 1 + 0.3 * gradientNoise((x - px) / size * 1.7, (y - py) / size * 1.7, key);
            const double d2 = ((x - px) * (x - px) + (y - py) * (y - py)) / (size * size * ragged * ragged);
            if (d2 < 1) {
                const double lumpy = 1 + 0.25 * gradientNoise((x - px) / size * 3.1, (y - py) / size * 3.1, key + 1U);
                top = std::max(top, size * 0.6 * std::pow(1 - d2, 0.4) * lumpy);
            }
        }
    }
    return top;
}

Height groundHeight(const Scene& scene, double x, double y, bool withCrumbs) {
    const TartShape& tart = scene.tart;
    Height best{std::max(plateHeight(scene.plate, x, y), 0.0), Part::Table};
    if (best.z > 0) {
        best.part = Part::Plate;
    }
    const double r = radius2d(x, y);
    if (withCrumbs && best.part == Part::Plate) {
        const double crumb = crumbHeight(tart, x, y, r);
        if (crumb > 0) {
            best = {best.z + crumb, Part::Crumb};
        }
    }
    if (r > tart.outerRadius + 0.5) {
        return best;
    }
    const double angle = std::atan2(y, x);
    const double inside = shellOuterRadius(tart, angle) - r;
    if (inside <= 0) {
        return best;
    }
    const double wall = tart.wallThickness;
    Height shell;
    if (inside < wall) {
        const double u = inside / wall;
        // The crust's top is hand-finished: never quite level.
        const double uneven = 0.7 * gradientNoise(angle * 14, 0.5, 31U) + 0.25 * gradientNoise(angle * 60, u * 2, 37U);
        const double crown = tart.rimLevel + uneven + 1.3 * std::sqrt(std::sin(kPi * u)) - 0.9 * u;
        const double outerRamp = smoothstep(0, kWallWidth, inside);
        const double innerRamp = smoothstep(0, kWallWidth, wall - inside);
        const double outer = mix(tart.plateLevel, crown, outerRamp);
        const double inner = mix(tart.creamLevel, crown, innerRamp);
        shell = {std::min(outer, inner), u < 0.12 && outerRamp < 0.999 ? Part::ShellOutside : Part::ShellRim};
        if (innerRamp < 0.999 && u > 0.5) {
            shell.part = Part::ShellInside;
        }
    } else {
        shell = {creamHeight(tart, x, y, inside), Part::Cream};
    }
    return shell.z > best.z ? shell : best;
}

Vec3 groundNormal(const Scene& scene, double x, double y) {
    const double e = 0.015;
    const double dx = groundHeight(scene, x + e, y).z - groundHeight(scene, x - e, y).z;
    const double dy = groundHeight(scene, x, y + e).z - groundHeight(scene, x, y - e).z;
    return normalize(Vec3{-dx, -dy, 2 * e});
}

bool intersectGround(const Scene& scene, const Ray& ray, double tMax, GroundHit& hit) {
    const Vec3 o = ray.origin, d = ray.direction;
    if (d.z >= 0) {
        return false;
    }
    const double tTop = (kTopOfGround - o.z) / d.z;
    const double tTable = -o.z / d.z;
    double t = std::max(tTop, 0.0);
    const double end = std::min(tTable + 0.01, tMax);
    double previous = t;
    while (t < end) {
        const Vec3 p = o + d * t;
        double gap = p.z - groundHeight(scene, p.x, p.y, false).z;
        if (gap < kTallestCrumb) {
            gap = p.z - groundHeight(scene, p.x, p.y).z;
        }
        if (gap <= 0) {
            double lo = previous, hi = t;
            for (int k = 0; k < 14; ++k) {
                const double mid = 0.5 * (lo + hi);
                const Vec3 m = o + d * mid;
                (m.z - groundHeight(scene, m.x, m.y).z <= 0 ? hi : lo) = mid;
            }
            hit.t = hi;
            hit.point = o + d * hi;
            hit.part = groundHeight(scene, hit.point.x, hit.point.y).part;
            return true;
        }
        previous = t;
        // Steps stay short near the shell and the plate's edge, whose walls no height bound can
        // see coming; away from them they may reach as far as the nearer one.
        const PlateShape& plate = scene.plate;
        const double toShell = radius2d(p.x, p.y) - scene.tart.outerRadius;
        const double toEdge = std::fabs(radius2d(p.x - plate.centre.x, p.y - plate.centre.y) - plate.edgeRadius);
        t += std::clamp(gap * 0.45, 0.2, std::max(3.0, std::min(toShell, toEdge) - 1));
    }
    if (tTable < tMax) {
        hit.t = tTable;
        hit.point = o + d * tTable;
        hit.part = Part::Table;
        return true;
    }
    return false;
}

} // namespace photograph
