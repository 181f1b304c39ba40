#pragma once
// The cream in the shell: piped from a star nozzle, a spiral of ridged rope over the middle and a
// border of shells along the crust, with small air pockets in it.

#include "scene.h"

namespace photograph {

// Height over the table at (x, y), mm; `inside` is how far the point lies inside the crust's inner edge.
double creamHeight(const TartShape& tart, double x, double y, double inside);
// How deep the point lies in an air pocket, 0 (none) to 1 (its bottom).
double airPocket(double x, double y);

} // namespace photograph
