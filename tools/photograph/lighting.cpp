/*
 * Works out how much window light and room light reach a point, for the shading. The constructor
 * stands three proxy spheres from berryProxies in for each fruit. window aims a softened ray at
 * the window past every proxy except those of the point's own fruit, then multiplies in a marched
 * shadow of the tart shell. ambient sums how much of the view the proxies fill. The Scene is held
 * by reference and must outlive the Shadows; the Lighting is copied.
 */
#include "lighting.h"

#include <cmath>

namespace photograph {

Shadows::Shadows(const Scene& scene, const Lighting& lighting) : scene_(scene), lighting_(lighting) {
    for (const Berry& b : scene.berries) {
        Sphere three[3];
        berryProxies(b, three);
        // Proxies go in three per fruit in scene order, so proxy i belongs to fruit i / 3; window
        // and ambient rely on this to skip `self`.
        proxies_.insert(proxies_.end(), three, three + 3);
    }
}

double Shadows::window(Vec3 p, int self) const {
    const Vec3 l = lighting_.toWindow;
    double seen = 1;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        if (static_cast<int>(i / 3) == self) {
            continue;
        }
        const Sphere& s = proxies_[i];
        const Vec3 oc = s.centre - p;
        const double along = dot(oc, l);
        if (along <= 0) {
            continue;
        }
        // miss is how far the ray passes outside the sphere; the penumbra widens with distance,
        // e.g. at 50 mm with windowSpread 0.16 the edge softens over ±8.4 mm.
        const double miss = std::sqrt(std::max(dot(oc, oc) - along * along, 0.0)) - s.radius;
        const double penumbra = along * lighting_.windowSpread + 0.4;
        seen = std::min(seen, smoothstep(-penumbra, penumbra, miss));
    }
    return seen * shellShadow(p);
}

double Shadows::shellShadow(Vec3 p) const {
    const TartShape& tart = scene_.tart;
    const double reach = tart.outerRadius + 60;
    // Points far from the shell or above its rim cannot be shaded by it.
    if (p.x * p.x + p.y * p.y > reach * reach || p.z > tart.rimLevel + 1.5) {
        return 1;
    }
    // March towards the window through the shell's solid: a ring wall round a lower cream floor.
    const double inner = tart.outerRadius - tart.wallThickness;
    double seen = 1, t = 0.6;
    for (int i = 0; i < 40 && t < 140; ++i) {
        const Vec3 q = p + lighting_.toWindow * t;
        const double r = radius2d(q.x, q.y);
        const double solid = std::max(r - tart.outerRadius, q.z - tart.rimLevel - 1);
        const double hollow = std::max(r - inner, tart.creamLevel + 0.5 - q.z);
        // Signed distance to the shell, positive outside: the capped cylinder with the hollow
        // above the cream cut out of it.
        const double d = std::max(solid, -hollow);
        // Clearance over the cone's half-width at t: at t = 20 that half-width is 3.5 mm, so d =
        // 1.75 gives 0.75.
        seen = std::min(seen, clamp01(0.5 + d / (2 * (t * lighting_.windowSpread + 0.3))));
        if (seen <= 0.001) {
            return 0;
        }
        // At least half a millimetre a step, so a ray grazing the shell still advances.
        t += std::max(d, 0.5);
    }
    return seen;
}

Shadows::Ambient Shadows::ambient(Vec3 p, Vec3 n, int self) const {
    double hidden = 0;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        if (static_cast<int>(i / 3) == self) {
            continue;
        }
        const Sphere& s = proxies_[i];
        const Vec3 oc = s.centre - p;
        const double d2 = dot(oc, oc);
        const double d = std::sqrt(d2);
        const double facing = clamp01(dot(n, oc) / d * 0.8 + 0.2);
        // r²/d² grows as the sphere nears and is capped at 1 inside it; facing gives 0.2 to a
        // sphere side-on to the normal and 0 to one straight behind.
        hidden += facing * s.radius * s.radius / std::max(d2, s.radius * s.radius);
    }
    // Packed fruit shut the room out of the gaps between them; cream passes light on under its
    // surface, so its hollows stay lighter.
    const double fruit = self >= 0 ? 0.75 * (1 - std::exp(-hidden * 1.4)) : 0.55 * (1 - std::exp(-hidden * 1.0));
    // open and fruit always sum to 1; e.g. hidden = 1 on a fruit gives fruit ≈ 0.565.
    return {1 - fruit, fruit};
}

} // namespace photograph
