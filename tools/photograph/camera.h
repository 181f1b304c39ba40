#pragma once
// A pinhole camera looking down at the tart at a slant, as a photographer standing at the table.

#include "vec3.h"

namespace photograph {

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
};

class Camera {
public:
    Camera(Vec3 eye, Vec3 target, double focalPixels, int side);

    // The ray through a point of the picture, in pixels from its top-left corner.
    Ray ray(double px, double py) const;
    // Distance along the viewing axis; the lens blur grows with its difference from the focus.
    double depth(Vec3 point) const { return dot(point - eye_, forward_); }
    Vec3 eye() const { return eye_; }

private:
    Vec3 eye_, forward_, right_, up_;
    double focal_, centre_;
};

} // namespace photograph
