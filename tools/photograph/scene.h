#pragma once
// Where everything stands: sizes in millimetres, the table at z = 0, the tart's centre at the
// origin, y pointing away from the camera.

#include "vec3.h"

#include <array>
#include <cstdint>
#include <vector>

namespace photograph {

struct TartShape {
    double outerRadius = 118;   // to the crest of a flute
    double fluteDepth = 3.2;
    int flutes = 38;
    double wallThickness = 8.5;
    double plateLevel = 3;      // the plate's well, where the shell stands
    double rimLevel = 31;       // the top of the crust
    double creamLevel = 27.5;   // cream at the wall; it mounds a little towards the middle
};

struct PlateShape {
    Vec3 centre{0, -10, 0};
    double wellRadius = 123;
    double rimRadius = 137;
    double edgeRadius = 146;
    double wellLevel = 3;
    double rimLevel = 9;
};

struct Berry {
    Vec3 base;          // middle of the calyx end
    Vec3 axis;          // unit, calyx end to tip
    Vec3 side;          // unit, perpendicular to axis; with axis it fixes the seed pattern
    double length;
    double radius;      // widest, at the shoulders
    double shoulder;    // width at the calyx end against the widest
    double taper;       // below 1: full sides; smaller is blunter
    double lumpiness;
    double ovality;     // flattening of the cross-section along `side`
    double bend;        // how far the tip swings towards `side`, over the radius
    // The outline's radius at 0, 1/256, ... 1 of the way up: marching asks for it very often.
    std::array<double, 257> outline;
    bool halved;        // cut along the axis; the kept half lies below the plane through axis and `cutNormal`
    Vec3 cutNormal;
    Vec3 albedo;        // linear light; red and blue high, green nearly none
    std::uint32_t seed;
};

struct Scene {
    TartShape tart;
    PlateShape plate;
    std::vector<Berry> berries;
};

// The one arrangement the photograph shows.
Scene makeScene();

} // namespace photograph
