#pragma once
// The light of the room: one large window behind and to the left of the tart, the pale room as
// fill, and the soft shadows and dark corners that fruit, shell and plate throw on each other.

#include "berry.h"
#include "scene.h"

#include <vector>

namespace photograph {

struct Lighting {
    Vec3 toWindow = normalize(Vec3{-0.72, -0.02, 0.69});
    double windowSpread = 0.16;   // tangent of the window's angular radius: how soft the shadows are
    Vec3 window = Vec3{1.0, 0.96, 0.95} * 1.3;
    // Seen in glossy things: a bright pane with a bar across, its size in tangent units.
    double paneHalfWidth = 0.32;
    double paneHalfHeight = 0.42;
    double paneRadiance = 5.0;
    Vec3 room = Vec3{1.0, 0.95, 0.96} * 0.11;
    Vec3 bounce = Vec3{1.0, 0.62, 0.80} * 0.12;   // light back from the pink table
    Vec3 plateBounce = Vec3{1.0, 0.95, 0.95} * 0.45;  // and from the lit white plate, low down
    Vec3 tableBounce = Vec3{1.0, 0.50, 0.72} * 0.30;  // what the lit table throws on the plate's rim
    // A white card in front and to the right of the tart, bouncing the window back into the
    // shadow side; too large to cast a shadow of its own.
    Vec3 toCard = normalize(Vec3{0.45, -0.85, 0.35});
    Vec3 card = Vec3{1.0, 0.95, 0.95} * 0.16;
    Vec3 fruitGlow = Vec3{0.80, 0.0, 0.78} * 0.22;  // light back from lit fruit onto what is next to them
    Vec3 table = Vec3{1.0, 0.42, 0.70} * 0.55;      // the pink table, as shiny things low down mirror it
};

class Shadows {
public:
    Shadows(const Scene& scene, const Lighting& lighting);

    // How much of the window `p` sees, 0..1. `self` is the fruit `p` lies on (-1: none); its own
    // body is left to the shading.
    double window(Vec3 p, int self) const;
    // How much of the room `p` sees along normal `n`, and how much of its view the fruit fill.
    struct Ambient {
        double open;
        double fruit;
    };
    Ambient ambient(Vec3 p, Vec3 n, int self) const;

private:
    double shellShadow(Vec3 p) const;

    const Scene& scene_;
    Lighting lighting_;
    std::vector<Sphere> proxies_;   // three a fruit
};

} // namespace photograph
