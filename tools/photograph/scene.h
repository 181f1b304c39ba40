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

// One fruit. Every number here is its own: no two fruit share a shape, a size, a pose or a
// surface pattern.
struct Berry {
    // Pose
    Vec3 base;          // middle of the hulled end
    Vec3 axis;          // unit, hulled end to tip
    Vec3 side;          // unit, perpendicular to axis; with axis it fixes the seed pattern
    // Size, mm
    double length;
    double radius;      // widest
    // Shape: the outline from the hulled end to the tip...
    double shoulder;    // width at the hulled end against the widest
    double widest;      // how far up, 0..1, the shoulders are full
    double fullness;    // of the sides below the tip: 1 straight, more is fuller
    double tip;         // 0.5 a round tip, 1 a sharp one
    // ... and what makes it irregular
    double lumpiness;   // slow bumps, against the radius
    double ovality;     // flattening of the cross-section along `side`
    double bend;        // how far the tip swings towards `side`, over the radius
    double cheek;       // one side fuller than the other, over the radius
    Vec3 cheekSide;     // unit, perpendicular to axis: which side
    double ribs;        // faint angular ribs down the sides, over the radius
    int ribCount;
    Vec3 ribSide;       // unit, perpendicular to axis: where one rib runs
    // Surface pattern
    double seedRow;     // mm between rings of seeds along the fruit
    double seedSpacing; // mm between seeds round a ring
    std::uint32_t seed; // the noise of its bumps, ripeness and seed jitter
    Vec3 albedo;        // linear light; red and blue high, green nearly none
    // The outline's radius at 0, 1/256, ... 1 of the way up: marching asks for it very often.
    std::array<double, 257> outline;
    bool halved;        // cut along the axis; the kept half lies below the plane through axis and `cutNormal`
    Vec3 cutNormal;
};

struct Scene {
    TartShape tart;
    PlateShape plate;
    std::vector<Berry> berries;
};

// The one arrangement the photograph shows.
Scene makeScene();

} // namespace photograph
