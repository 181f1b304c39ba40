#pragma once
// Follows one ray from the camera into the scene and says what light comes back along it.

#include "camera.h"
#include "lighting.h"
#include "scene.h"

#include <cstdint>

namespace photograph {

struct Sample {
    Vec3 colour;          // linear light
    Vec3 point;
    std::uint32_t object; // which thing was hit: edges between objects get more rays
};

class Tracer {
public:
    Tracer(const Scene& scene, const Lighting& lighting);
    Sample trace(const Ray& ray) const;

private:
    Vec3 light(const struct Surface& surface, Vec3 p, Vec3 view, int self, double corners) const;
    double groundOpenness(const struct GroundHit& hit) const;
    double paneReflection(Vec3 mirrored, double roughness) const;

    const Scene& scene_;
    Lighting lighting_;
    Shadows shadows_;
};

} // namespace photograph
