#include "scene.h"

#include "berry.h"
#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// One fruit on the tart: polar position on the cream, lean, size (mm) and how it is cut. No two
// have the same size: each differs from every other by a millimetre or more in length or radius.
struct Placement {
    double ringRadius;   // mm from the tart's centre
    double angleDeg;     // 0 = right, 90 = far side
    double leanDeg;      // tilt of the axis away from upright, towards `leanToDeg`
    double leanToDeg;
    double length;
    double radius;
    bool halved;
};

// Twelve round the rim, leaning every which way, six inside them (two of them lying on their
// sides, hulled ends to the camera), one in the middle; three halves at the far side with their
// cut faces up.
constexpr Placement kPlacements[] = {
    {90, 4, 18, 20, 48.5, 19.7, false},
    {86, 33, 24, 70, 46.0, 17.7, false},
    {81, 62, 0, 0, 52.0, 20.7, true},
    {83, 92, 0, 0, 44.5, 19.2, true},
    {82, 121, 0, 0, 50.0, 20.2, true},
    {88, 152, 10, 110, 47.0, 19.2, false},
    {91, 181, 22, 200, 53.0, 21.2, false},
    {85, 207, 27, 240, 40.0, 17.7, false},
    {90, 237, 15, 215, 55.0, 21.7, false},
    {91, 266, 16, 290, 49.5, 21.2, false},
    {92, 297, 12, 330, 51.0, 21.7, false},
    {86, 327, 26, 300, 43.0, 18.7, false},
    {51, 10, 9, 80, 47.5, 20.2, false},
    {45, 66, 74, 35, 44.0, 17.2, false},
    {51, 131, 14, 170, 48.5, 21.2, false},
    {46, 190, 6, 250, 42.0, 18.2, false},
    {50, 250, 72, 110, 50.5, 19.2, false},
    {45, 308, 11, 340, 45.5, 20.2, false},
    {7, 220, 10, 130, 54.0, 20.2, false},
};

// The radical inverse of `i` in `base`: successive values spread evenly over [0, 1), and
// different bases together spread evenly over the square, cube ... so shapes drawn from them
// never come out alike.
double spread(std::uint32_t i, std::uint32_t base) {
    double value = 0, digit = 1.0 / base;
    for (; i > 0; i /= base, digit /= base) {
        value += digit * double(i % base);
    }
    return value;
}

Vec3 polar(double radius, double angleDeg) {
    const double a = angleDeg * kPi / 180;
    return {radius * std::cos(a), radius * std::sin(a), 0};
}

} // namespace

Scene makeScene() {
    Scene scene;
    std::uint32_t index = 0;
    for (const Placement& p : kPlacements) {
        Berry b;
        b.seed = hash(index++, 7U);
        b.length = p.length;
        b.radius = p.radius;
        b.shoulder = 0.45 + 0.20 * spread(index, 2U);
        b.widest = 0.18 + 0.14 * spread(index, 3U);
        b.fullness = 1.15 + 0.65 * spread(index, 5U);
        b.tip = 0.45 + 0.30 * spread(index, 7U);
        b.lumpiness = 0.05 + 0.06 * hash01(b.seed, 15U);
        b.ovality = 0.12 * hash01(b.seed, 11U);
        b.bend = 0.3 * (hash01(b.seed, 12U) - 0.5);
        b.cheek = 0.02 + 0.07 * hash01(b.seed, 16U);
        b.ribs = 0.01 + 0.03 * hash01(b.seed, 18U);
        b.ribCount = 3 + static_cast<int>(hash(b.seed, 19U) % 3U);
        b.seedRow = 3.0 + 0.7 * spread(index, 11U);
        b.seedSpacing = 3.2 + 0.8 * spread(index, 13U);
        b.halved = p.halved;
        const Vec3 at = polar(p.ringRadius, p.angleDeg);
        // Red against blue varies a little from fruit to fruit, as ripeness does.
        const double shift = (hash01(b.seed, 3U) - 0.45) * 0.09;
        const double bright = 0.78 + 0.40 * hash01(b.seed, 4U);
        b.albedo = Vec3{0.472 + shift, 0.0, 0.514 - shift} * bright;
        if (p.halved) {
            b.bend = 0;
            // Lying on its back, tip towards the middle, the cut face turned up to the light.
            const Vec3 inwards = normalize(Vec3{-at.x, -at.y, 0});
            const double roll = (hash01(b.seed, 5U) - 0.5) * 0.5;
            b.axis = normalize(inwards + Vec3{0, 0, -0.08});
            b.base = at - inwards * (b.length * 0.5) + Vec3{0, 0, 40.0};
            b.cutNormal = normalize(Vec3{0, 0, 1} + cross(b.axis, Vec3{0, 0, 1}) * roll + Vec3{0, -0.55, 0});
            b.cutNormal = normalize(b.cutNormal - b.axis * dot(b.cutNormal, b.axis));
            b.side = b.cutNormal;
        } else {
            const double lean = p.leanDeg * kPi / 180;
            const Vec3 towards = polar(1, p.leanToDeg);
            b.axis = normalize(Vec3{0, 0, std::cos(lean)} + towards * std::sin(lean));
            // Pressed into the cream a few millimetres at its lowest point.
            const double cream = 27.5 + 1.6 * (1 - (p.ringRadius / 109.5) * (p.ringRadius / 109.5));
            const double lowest = std::min(-0.8 * b.radius * std::sin(lean), 0.3 * b.length * std::cos(lean) - b.radius * std::sin(lean));
            const double sunk = p.leanDeg > 60 ? 5 : 3;
            b.base = at + Vec3{0, 0, cream - sunk - lowest};
            const double spin = hash01(b.seed, 13U) * 2 * kPi;
            b.side = normalize(cross(b.axis, Vec3{std::cos(spin), std::sin(spin), 0}));
            b.cutNormal = {0, 0, 0};
        }
        const Vec3 other = cross(b.axis, b.side);
        const double cheekAt = 2 * kPi * hash01(b.seed, 17U), ribAt = 2 * kPi * hash01(b.seed, 20U);
        b.cheekSide = b.side * std::cos(cheekAt) + other * std::sin(cheekAt);
        b.ribSide = b.side * std::cos(ribAt) + other * std::sin(ribAt);
        tabulateOutline(b);
        scene.berries.push_back(b);
    }
    return scene;
}

} // namespace photograph
