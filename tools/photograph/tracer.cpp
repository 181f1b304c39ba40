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
        return {light(s, lifted, view, -1, groundOpenness(ground)), ground.point, static_cast<std::uint32_t>(ground.part)};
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
        contact = 0.35 + 0.65 * smoothstep(0.0, 0.25, berryPoint(b, p).along);
    }
    const Vec3 lifted = p + s.normal * 0.05;
    const bool cut = berryPoint(b, p).onCut;
    return {light(s, lifted, view, berry, contact), p, 16U + static_cast<std::uint32_t>(berry) * 2U + (cut ? 1U : 0U)};
}

// Dark corners the fruit proxies know nothing of: where cream meets the wall, where the shell
// stands on the plate, where the plate stands on the table.
double Tracer::groundOpenness(const GroundHit& hit) const {
    const TartShape& tart = scene_.tart;
    const Vec3 p = hit.point;
    const double r = radius2d(p.x, p.y);
    const double outer = shellOuterRadius(tart, std::atan2(p.y, p.x));
    switch (hit.part) {
    case Part::Cream: return 1 - 0.5 * std::exp(-(outer - tart.wallThickness - r) / 5);
    case Part::Plate: return 1 - 0.6 * std::exp(-std::max(r - outer, 0.0) / 5);
    case Part::Table: {
        const PlateShape& plate = scene_.plate;
        const double fromPlate = radius2d(p.x - plate.centre.x, p.y - plate.centre.y) - plate.edgeRadius;
        return 1 - 0.55 * std::exp(-std::max(fromPlate, 0.0) / 3.5);
    }
    case Part::ShellOutside: return 0.75 + 0.25 * smoothstep(tart.plateLevel, tart.plateLevel + 8, p.z);
    default: return 1;
    }
}

// The window as a glossy surface mirrors it: a soft-edged pane with a glazing bar, dimmer and
// wider the rougher the surface.
double Tracer::paneReflection(Vec3 mirrored, double roughness) const {
    const Vec3 l = lighting_.toWindow;
    const double towards = dot(mirrored, l);
    if (towards <= 0) {
        return 0;
    }
    const Vec3 across = normalize(cross(l, Vec3{0, 0, 1}));
    const Vec3 up = cross(across, l);
    const double a = std::fabs(dot(mirrored, across) / towards), b = std::fabs(dot(mirrored, up) / towards);
    const double w = lighting_.paneHalfWidth, h = lighting_.paneHalfHeight, s = roughness;
    const double pane = smoothstep(w + s, w - s, a) * smoothstep(h + s, h - s, b);
    const double bar = smoothstep(0.012 + s, 0.0, std::fabs(b - 0.08)) * 0.7;
    return lighting_.paneRadiance * pane * (1 - bar) * (w * h) / ((w + s) * (h + s));
}

Vec3 Tracer::light(const Surface& s, Vec3 p, Vec3 view, int self, double corners) const {
    const Vec3 n = s.normal;
    const Vec3 l = lighting_.toWindow;
    const double facing = dot(n, l);
    const double direct = clamp01((facing + s.wrap) / (1 + s.wrap));
    // Light that went in under the skin comes out further round, past the terminator.
    const double spread = clamp01((facing + 0.55) / 1.55);
    const double diffuse = mix(direct, spread * spread, s.scatter);
    // The window is to the left: light falls off across the table.
    const double falloff = 1 + 0.12 * std::clamp(-p.x / 120, -1.0, 1.0) + 0.04 * std::clamp(p.y / 150, -1.0, 1.0);
    const double seen = diffuse > 0 ? shadows_.window(p, self) * falloff : 0;
    // Low down the lit plate lights things from below; at its rim and beyond, the pink table does.
    const PlateShape& plate = scene_.plate;
    const double fromCentre = radius2d(p.x - plate.centre.x, p.y - plate.centre.y);
    const Vec3 below = mix(lighting_.plateBounce, lighting_.tableBounce, smoothstep(plate.rimRadius, plate.edgeRadius + 6, fromCentre));
    const Vec3 fromBelow = mix(below, lighting_.bounce, smoothstep(4, 34, p.z));
    const Vec3 fill = mix(fromBelow, lighting_.room, 0.5 + 0.5 * n.z);
    const Shadows::Ambient around = shadows_.ambient(p, n, self);
    const double openness = around.open * corners;
    const double fromCard = clamp01((dot(n, lighting_.toCard) + s.wrap) / (1 + s.wrap)) * openness;
    const double away = 1 - clamp01(dot(n, view));
    // Lit edges glow where the light under the skin comes out at a grazing angle.
    const double glow = s.scatter * away * away * clamp01(facing + 0.35) * seen;
    // Fruit see mostly the shadowed sides of their neighbours; cream and crust see them lit.
    const double fromFruit = around.fruit * corners * (self >= 0 ? 0.4 : 1.0);
    Vec3 c = s.albedo * (lighting_.window * (diffuse * seen + 0.5 * glow) + lighting_.card * fromCard + fill * openness + lighting_.fruitGlow * fromFruit) * s.cavity;
    const double grazing = away * away * away * away * away;
    if (s.gloss > 0) {
        c += lighting_.window * (paneReflection(reflect(-view, n), s.roughness) * s.gloss * (1 + 3 * grazing) * seen);
    }
    // What a shiny surface mirrors besides the window: the pink table below the horizon, the pale room above.
    const Vec3 mirrored = reflect(-view, n);
    const Vec3 surroundings = mix(lighting_.table, lighting_.room, smoothstep(-0.05, 0.35, mirrored.z));
    c += surroundings * (s.sheen * (0.15 + 0.85 * grazing) * openness);
    return c;
}

} // namespace photograph
