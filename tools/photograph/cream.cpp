#include "cream.h"

#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

constexpr double kPitch = 9.5;         // mm between the turns of the spiral
constexpr double kRope = 3.2;          // height of the rope
constexpr double kBorderWidth = 11.0;  // the shells along the crust
constexpr int kShells = 46;            // round the crust, about 13 mm each
constexpr double kBorderHeight = 4.2;
constexpr int kNozzleTeeth = 7;

// Across a rope piped from a star nozzle: a rounded bead, fluted by the nozzle's teeth. `across`
// runs -1..1 over its width; `twist` turns the flutes as the hand turns.
double rope(double across, double twist) {
    const double a = std::fabs(across);
    if (a >= 1) {
        return 0;
    }
    const double bead = std::pow(1 - a * a, 0.85);
    const double flutes = std::cos(kPi * kNozzleTeeth * 0.5 * (across + twist));
    return bead * (1 - 0.10 * (0.5 + 0.5 * flutes) * bead);
}

// The border: one shell after another, each a fat bulb drawn out into a tail that the next
// bulb covers.
double border(double angle, double across) {
    const double shells = angle / (2 * kPi) * kShells;
    const double phase = shells - std::floor(shells);
    const double bulb = std::exp(-phase * 2.6) * (1 - std::exp(-phase * 40)) + 0.25 * std::exp(-(1 - phase) * 12);
    const double width = 0.55 + 0.45 * bulb;
    return kBorderHeight * (0.35 + 0.65 * bulb) * rope(across / width, phase * 0.8);
}

} // namespace

double airPocket(double x, double y) {
    constexpr double kCell = 1.7;
    const double cx = std::floor(x / kCell), cy = std::floor(y / kCell);
    double deepest = 0;
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            // The pocket of a cell stays inside it; look into the three cells nearest the point too.
            const double kx = cx + dx - (x / kCell - cx < 0.5 ? 1 : 0), ky = cy + dy - (y / kCell - cy < 0.5 ? 1 : 0);
            const std::uint32_t key = hash(static_cast<std::uint32_t>(static_cast<std::int32_t>(kx)),
                                           static_cast<std::uint32_t>(static_cast<std::int32_t>(ky)), 613U);
            if (hash01(key) > 0.22) {
                continue;
            }
            const double px = (kx + 0.25 + 0.5 * hash01(key, 1U)) * kCell, py = (ky + 0.25 + 0.5 * hash01(key, 2U)) * kCell;
            const double size = 0.18 + 0.42 * hash01(key, 3U) * hash01(key, 4U);
            const double d2 = ((x - px) * (x - px) + (y - py) * (y - py)) / (size * size);
            if (d2 < 1) {
                deepest = std::max(deepest, std::sqrt(1 - d2));
            }
        }
    }
    return deepest;
}

double creamHeight(const TartShape& tart, double x, double y, double inside) {
    const double innerRadius = tart.outerRadius - tart.wallThickness;
    const double r = radius2d(x, y);
    const double angle = std::atan2(y, x);
    // Cream at the wall; it mounds a little towards the middle.
    const double base = tart.creamLevel + 1.6 * (1 - std::min(1.0, (r / innerRadius) * (r / innerRadius)));
    const double meniscus = 1.1 * std::exp(-(inside - tart.wallThickness) / 1.8);
    // The hand is never steady: the piping swells and thins a little.
    const double hand = 1 + 0.3 * gradientNoise(x * 0.06, y * 0.06, 43U);
    double piped;
    const double fromWall = inside - tart.wallThickness;
    if (fromWall < kBorderWidth) {
        const double across = (fromWall - 0.5 * kBorderWidth) / (0.5 * kBorderWidth);
        piped = border(angle, across) * hand;
    } else {
        // Turns of the spiral out from the middle, which end short of the border.
        const double wobble = 1.6 * fractalNoise(x * 0.035, y * 0.035, 47U, 2);
        const double turn = (r - 4 - kPitch * angle / (2 * kPi) + wobble) / kPitch;
        const double across = 2 * (turn - std::floor(turn)) - 1;
        // The flutes turn by whole teeth each time round, so they meet where the angle wraps.
        const double twist = angle / (2 * kPi) * 6 * 2.0 / kNozzleTeeth;
        piped = kRope * rope(across * 1.08, twist) * hand * smoothstep(0, 6, r);
    }
    return base + meniscus + piped - 0.35 * airPocket(x, y);
}

} // namespace photograph
