#pragma once
// What the camera does to the light after the scene: a shallow depth of field, a little
// vignetting, a film-like shoulder for the highlights, sensor grain, and 8-bit sRGB.

#include "crop.h"
#include "vec3.h"

#include <cstdint>
#include <vector>

namespace photograph {

struct Exposure {
    double gain = 1.0;
    double focusDepth = 0;       // camera depth in mm that is sharp
    double blurPerDepth = 0;     // blur radius in pixels per unit of relative depth difference
    double grain = 1.0;
};

// How far, in pixels, light of the scene spreads in the picture.
inline constexpr int kLensReach = 7;

// `light` and `depth` cover `scene`, top row first; the result covers `picture`, which lies inside
// `scene` with kLensReach to spare wherever the whole picture goes on. RGB, top row first.
std::vector<std::uint8_t> develop(const std::vector<Vec3>& light, const std::vector<double>& depth, const Crop& scene,
                                  const Crop& picture, const Exposure& exposure);

} // namespace photograph
