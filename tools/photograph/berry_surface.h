#pragma once
// The skin of a strawberry, seeds in their pits, and the flesh of a cut face.

#include "berry.h"
#include "surface.h"

namespace photograph {

Surface berrySurface(const Berry& berry, Vec3 p);

} // namespace photograph
