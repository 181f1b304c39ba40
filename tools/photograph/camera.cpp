/*
 * Builds a right-handed camera frame from eye to target with world z as up, then turns each pixel
 * into a unit ray from the eye.
 */
#include "camera.h"

namespace photograph {

Camera::Camera(Vec3 eye, Vec3 target, double focalPixels, int side)
    : eye_(eye), forward_(normalize(target - eye)), focal_(focalPixels), centre_(side * 0.5) {
    right_ = normalize(cross(forward_, Vec3{0, 0, 1}));
    up_ = cross(right_, forward_);
}

Ray Camera::ray(double px, double py) const {
    // Picture y runs downward, so up is subtracted; at side 512 the centre is 256, and pixel (256,
    // 256) looks straight along forward.
    const Vec3 d = forward_ * focal_ + right_ * (px - centre_) - up_ * (py - centre_);
    return {eye_, normalize(d)};
}

} // namespace photograph
