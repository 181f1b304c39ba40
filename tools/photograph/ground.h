#pragma once
// Everything that is not fruit: the table, the plate, the pastry shell and the cream. All of it
// is a height over the table, so one march along the ray finds it.

#include "camera.h"
#include "scene.h"

namespace photograph {

enum class Part { Table, Plate, ShellOutside, ShellRim, ShellInside, Cream, Crumb };

struct Height {
    double z;
    Part part;
};

// Outer radius of the shell at an angle round the tart: the flutes.
double shellOuterRadius(const TartShape& tart, double angle);
// Crumbs are never taller than this; a march high above the plate can leave them out.
inline constexpr double kTallestCrumb = 1.3;
Height groundHeight(const Scene& scene, double x, double y, bool withCrumbs = true);
Vec3 groundNormal(const Scene& scene, double x, double y);

struct GroundHit {
    double t;
    Vec3 point;
    Part part;
};

// First crossing before tMax; false when the ray leaves the picture's world first.
bool intersectGround(const Scene& scene, const Ray& ray, double tMax, GroundHit& hit);

} // namespace photograph
