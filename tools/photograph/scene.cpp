#include "scene.h"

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

// Twelve round the rim, six inside them, one in the middle, halves at the far side.
constexpr Placement kPlacements[] = {
    {88, 0, 14, 10, 44, 21.5, false},
    {89, 30, 12, 40, 42, 21.0, false},
    {84, 62, 0, 0, 46, 22.0, true},
    {86, 90, 0, 0, 44, 21.0, true},
    {85, 118, 0, 0, 45, 21.5, true},
    {89, 150, 12, 140, 43, 21.0, false},
    {88, 180, 15, 175, 45, 21.5, false},
    {89, 210, 12, 215, 44, 21.0, false},
    {88, 240, 16, 235, 46, 22.0, false},
    {89, 270, 14, 272, 43, 21.0, false},
    {88, 300, 15, 300, 45, 21.5, false},
    {89, 330, 13, 325, 44, 21.0, false},
    {47, 15, 8, 15, 44, 21.0, false},
    {46, 75, 9, 80, 43, 20.5, false},
    {48, 135, 8, 140, 45, 21.5, false},
    {46, 195, 9, 190, 44, 21.0, false},
    {47, 255, 8, 250, 46, 21.5, false},
    {48, 315, 9, 320, 43, 20.5, false},
    {4, 40, 4, 200, 47, 22.0, false},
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
        b.halved = p.halved;
        const Vec3 at = polar(p.ringRadius, p.angleDeg);
        // Red against blue varies a little from fruit to fruit, as ripeness does.
        const double shift = (hash01(b.seed, 3U) - 0.45) * 0.06;
        const double bright = 0.92 + 0.16 * hash01(b.seed, 4U);
        b.albedo = Vec3{0.84 + shift, 0.0, 0.85 - shift} * bright;
        if (p.halved) {
            // Lying on its back, tip towards the middle, the cut face turned up to the light.
            const Vec3 inwards = normalize(Vec3{-at.x, -at.y, 0});
            const double roll = (hash01(b.seed, 5U) - 0.5) * 0.5;
            b.axis = normalize(inwards + Vec3{0, 0, -0.08});
            b.base = at - inwards * (b.length * 0.5) + Vec3{0, 0, 40.0};
            b.cutNormal = normalize(Vec3{0, 0, 1} + cross(b.axis, Vec3{0, 0, 1}) * roll + Vec3{0, -0.25, 0});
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
        scene.berries.push_back(b);
    }
    return scene;
}

} // namespace photograph
