#pragma once
// What a point of the scene looks like before light falls on it.

#include "vec3.h"

namespace photograph {

struct Surface {
    Vec3 albedo;            // linear light
    Vec3 normal;            // with the fine texture of the material in it
    double gloss = 0;       // how much of the window it mirrors, head on
    double roughness = 0.1; // how blurred that mirror image is, in tangent units
    double sheen = 0;       // reflection of the room at grazing angles
    double wrap = 0;        // light that creeps round the terminator, for cream and flesh
    double cavity = 1;      // darkening of pits and grooves too small for the shadow proxies
    double scatter = 0;     // light that spreads under the surface: lit edges glow, shadows keep their colour
};

} // namespace photograph
