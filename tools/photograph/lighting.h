#pragma once
// The light of the room: one large window behind and to the left of the tart, the pale room as
// fill, and the soft shadows and dark corners that fruit, shell and plate throw on each other.

#include "berry.h"
#include "scene.h"

#include <vector>

namespace photograph {

struct Lighting {
    Vec3 toWindow = normalize(Vec3{-0.36, 0.48, 0.80});
    double windowSpread = 0.16;   // tangent of the window's angular radius: how soft the shadows are
    Vec3 window = Vec3{1.0, 0.98, 0.95} * 0.72;
    Vec3 room = Vec3{0.93, 0.90, 0.92} * 0.52;
    Vec3 bounce = Vec3{0.95, 0.80, 0.88} * 0.30;   // light back from the pink table and white plate
};

class Shadows {
public:
    Shadows(const Scene& scene, const Lighting& lighting);

    // How much of the window `p` sees, 0..1. `self` is the fruit `p` lies on (-1: none); its own
    // body is left to the shading.
    double window(Vec3 p, int self) const;
    // How much of the room `p` sees along normal `n`, 0..1, fruit only.
    double openness(Vec3 p, Vec3 n, int self) const;

private:
    double shellShadow(Vec3 p) const;

    const Scene& scene_;
    Lighting lighting_;
    std::vector<Sphere> proxies_;   // three a fruit
};

} // namespace photograph
