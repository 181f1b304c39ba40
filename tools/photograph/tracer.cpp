#include "tracer.h"

#include "berry.h"
#include "berry_surface.h"
#include "ground.h"
#include "ground_surface.h"

#include <cmath>

namespace photograph {

Tracer::Tracer(const Scene& scene, const Lighting& lighting)
    : scene_(scene), lighting_(lighting), shadows_(scene, lighting) {}

Sample Tracer::trace(const Ray& ray) const {
    double nearest = 1e9;
    int berry = -1;
    for (std::size_t i = 0; i < scene_.berries.size(); ++i) {
        double t;
        if (intersectBerry(scene_.berries[i], ray, nearest, t)) {
            nearest = t;
            berry = static_cast<int>(i);
        }
    }
    const Vec3 view = -ray.direction;
    GroundHit ground;
    if (intersectGround(scene_, ray, nearest, ground)) {
        const Surface s = groundSurface(scene_, ground);
        const Vec3 lifted = ground.point + s.normal * 0.05;
        const double open = shadows_.openness(lifted, s.normal, -1) * groundOpenness(ground);
        return {light(s, lifted, view, -1, open), ground.point, static_cast<std::uint32_t>(ground.part)};
    }
    if (berry < 0) {
        return {{0, 0, 0}, ray.origin + ray.direction * 1e4, 0};
    }
    const Berry& b = scene_.berries[static_cast<std::size_t>(berry)];
    const Vec3 p = ray.origin + ray.direction * nearest;
    const Surface s = berrySurface(b, p);
    // Fruit sunk in cream get little light low down.
    double contact;
    if (b.halved) {
        contact = 0.55 + 0.45 * smoothstep(0, 7, p.z - scene_.tart.creamLevel - 2);
    } else {
        contact = 0.5 + 0.5 * smoothstep(0.0, 0.22, berryPoint(b, p).along);
    }
    const Vec3 lifted = p + s.normal * 0.05;
    const double open = shadows_.openness(lifted, s.normal, berry) * contact;
    const bool cut = b.halved && berryPoint(b, p).onCut;
    return {light(s, lifted, view, berry, open), p, 16U + static_cast<std::uint32_t>(berry) * 2U + (cut ? 1U : 0U)};
}

// Dark corners the fruit proxies know nothing of: where cream meets the wall, where the shell
// stands on the plate, where the plate stands on the table.
double Tracer::groundOpenness(const GroundHit& hit) const {
    const TartShape& tart = scene_.tart;
    const Vec3 p = hit.point;
    const double r = std::hypot(p.x, p.y);
    const double outer = shellOuterRadius(tart, std::atan2(p.y, p.x));
    switch (hit.part) {
    case Part::Cream: return 1 - 0.5 * std::exp(-(outer - tart.wallThickness - r) / 5);
    case Part::Plate: return 1 - 0.6 * std::exp(-std::max(r - outer, 0.0) / 5);
    case Part::Table: {
        const PlateShape& plate = scene_.plate;
        const double fromPlate = std::hypot(p.x - plate.centre.x, p.y - plate.centre.y) - plate.edgeRadius;
        return 1 - 0.55 * std::exp(-std::max(fromPlate, 0.0) / 3.5);
    }
    case Part::ShellOutside: return 0.75 + 0.25 * smoothstep(tart.plateLevel, tart.plateLevel + 8, p.z);
    default: return 1;
    }
}

Vec3 Tracer::light(const Surface& s, Vec3 p, Vec3 view, int self, double openness) const {
    const Vec3 n = s.normal;
    const Vec3 l = lighting_.toWindow;
    const double facing = dot(n, l);
    const double diffuse = clamp01((facing + s.wrap) / (1 + s.wrap));
    const double seen = diffuse > 0 ? shadows_.window(p, self) : 0;
    const Vec3 fill = mix(lighting_.bounce, lighting_.room, 0.5 + 0.5 * n.z);
    Vec3 c = s.albedo * (lighting_.window * (diffuse * seen) + fill * openness) * s.cavity;
    if (s.gloss > 0 && facing > 0) {
        const Vec3 h = normalize(l + view);
        const double lobe = std::pow(std::max(dot(n, h), 0.0), s.shininess) * (s.shininess + 8) / (8 * kPi);
        c += lighting_.window * (s.gloss * lobe * facing * seen);
    }
    const double grazing = std::pow(1 - clamp01(dot(n, view)), 5);
    c += lighting_.room * (s.sheen * (0.15 + 0.85 * grazing) * openness);
    return c;
}

} // namespace photograph
