#include "scene.h"

#include "berry.h"
#include "noise.h"

#include <cmath>

namespace photograph {
namespace {

// One fruit on the tart: polar position on the cream, lean, size and how it is cut.
struct Placement {
    double ringRadius;   // mm from the tart's centre
    double angleDeg;     // 0 = right, 90 = far side
    double leanDeg;      // tilt of the axis away from upright, towards `leanToDeg`
    double leanToDeg;
    double length;
    double radius;
    bool halved;
};

// Twelve round the rim leaning out a little, six inside them, one in the middle; three halves at
// the far side with their cut faces up.
constexpr Placement kPlacements[] = {
    {89, 2, 16, 14, 44, 21.5, false},
    {87, 31, 21, 46, 41, 20.0, false},
    {82, 61, 0, 0, 47, 22.5, true},
    {84, 90, 0, 0, 44, 21.5, true},
    {83, 120, 0, 0, 46, 22.0, true},
    {88, 151, 13, 128, 42, 20.5, false},
    {90, 178, 19, 186, 46, 22.0, false},
    {87, 208, 11, 224, 40, 19.5, false},
    {89, 238, 22, 231, 48, 22.5, false},
    {88, 268, 14, 259, 43, 21.0, false},
    {90, 299, 18, 310, 46, 21.5, false},
    {87, 330, 12, 318, 42, 20.5, false},
    {48, 12, 10, 35, 45, 21.0, false},
    {44, 77, 6, 60, 42, 20.0, false},
    {49, 133, 12, 150, 46, 21.5, false},
    {45, 192, 8, 170, 43, 21.0, false},
    {48, 251, 13, 262, 47, 22.0, false},
    {47, 311, 7, 300, 41, 20.5, false},
    {6, 230, 6, 120, 48, 22.5, false},
};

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
        const double jitter = hash01(b.seed, 1U) - 0.5;
        b.length = p.length * (1 + 0.06 * jitter);
        b.radius = p.radius * (1 + 0.05 * (hash01(b.seed, 2U) - 0.5));
        b.shoulder = 0.72 + 0.16 * hash01(b.seed, 8U);
        b.taper = 0.50 + 0.16 * hash01(b.seed, 9U);
        b.lumpiness = 0.04 + 0.04 * hash01(b.seed, 10U);
        b.halved = p.halved;
        const Vec3 at = polar(p.ringRadius, p.angleDeg);
        // Red against blue varies a little from fruit to fruit, as ripeness does.
        const double shift = (hash01(b.seed, 3U) - 0.45) * 0.06;
        const double bright = 0.92 + 0.16 * hash01(b.seed, 4U);
        b.albedo = Vec3{0.56 + shift, 0.0, 0.572 - shift} * bright;
        if (p.halved) {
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
            b.base = at + Vec3{0, 0, 25.5};
            b.side = normalize(cross(b.axis, Vec3{std::cos(jitter * 6), std::sin(jitter * 6), 0}));
            b.cutNormal = {0, 0, 0};
        }
        tabulateOutline(b);
        scene.berries.push_back(b);
    }
    return scene;
}

} // namespace photograph
