#pragma once
// What the camera does to the light after the scene: a shallow depth of field, a little
// vignetting, a film-like shoulder for the highlights, sensor grain, and 8-bit sRGB.

#include "vec3.h"

#include "stimuli/picture.h"

#include <vector>

namespace photograph {

struct Exposure {
    double gain = 1.0;
    double focusDepth = 0;       // camera depth in mm that is sharp
    double blurPerDepth = 0;     // blur radius in pixels per unit of relative depth difference
    double grain = 1.0;
};

// `light` and `depth` hold side * side values, top row first.
stimuli::Picture develop(const std::vector<Vec3>& light, const std::vector<double>& depth, int side, const Exposure& exposure);

} // namespace photograph
