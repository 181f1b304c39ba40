#pragma once
// Wood, porcelain, baked pastry and cream.

#include "ground.h"
#include "surface.h"

namespace photograph {

Surface groundSurface(const Scene& scene, const GroundHit& hit);

} // namespace photograph
