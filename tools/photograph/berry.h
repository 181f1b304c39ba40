#pragma once
// The shape of one strawberry: a lumpy, shouldered cone round its axis, optionally cut in half.

#include "camera.h"
#include "scene.h"

namespace photograph {

// Where a point lies on a fruit, in the fruit's own terms.
struct BerryPoint {
    double along = 0;     // 0 at the calyx end, 1 at the tip
    double around = 0;    // radians about the axis, from `side`
    double across = 0;    // on the cut face: signed distance from the axis over the local radius
    double radius = 0;    // local radius of the outline, mm
    bool onCut = false;   // on the flat cut face of a half, or on the hulled end
    Vec3 face;            // that face's outward normal
};

// Fills `berry.outline` from its size and shape numbers.
void tabulateOutline(Berry& berry);
// Radius of the outline at `along` (0..1), without the lumps.
double berryProfile(const Berry& berry, double along);
// Negative inside the fruit, about the distance to its surface outside.
// `fine`: with the lumps too small to move the outline.
double berryField(const Berry& berry, Vec3 p, bool fine = true);
Vec3 berryNormal(const Berry& berry, Vec3 p);
BerryPoint berryPoint(const Berry& berry, Vec3 p);

struct Sphere {
    Vec3 centre;
    double radius;
};
Sphere berryBounds(const Berry& berry);
// Three spheres along the axis that stand in for the fruit when casting shadows.
void berryProxies(const Berry& berry, Sphere out[3]);

// Nearest hit before tMax, if any.
bool intersectBerry(const Berry& berry, const Ray& ray, double tMax, double& tHit);

} // namespace photograph
