#include "photograph.h"

#include "camera.h"
#include "lens.h"
#include "tracer.h"

namespace photograph {
namespace {

constexpr int kSide = stimuli::kPictureSide;

// Sub-pixel offsets for pixels on the edge of an object, besides the centre: a rotated grid,
// which smooths edges of every slope about equally well.
constexpr double kEdgeOffsets[][2] = {
    {-0.125, -0.375}, {0.375, -0.125}, {0.125, 0.375}, {-0.375, 0.125},
};

bool onEdge(const std::vector<std::uint32_t>& object, int x, int y) {
    const std::uint32_t mine = object[std::size_t(y) * kSide + std::size_t(x)];
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int sx = x + dx, sy = y + dy;
            if (sx >= 0 && sy >= 0 && sx < kSide && sy < kSide && object[std::size_t(sy) * kSide + std::size_t(sx)] != mine) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

stimuli::Picture renderPhotograph() {
    const Scene scene = makeScene();
    const Lighting lighting;
    const Tracer tracer(scene, lighting);
    const Vec3 target{0, -4, 18};
    const Vec3 eye = target + Vec3{0, -0.74, 0.67} * 560.0;
    const Camera camera(eye, target, 2180, kSide);

    const std::size_t count = std::size_t(kSide) * kSide;
    std::vector<Vec3> light(count);
    std::vector<double> depth(count);
    std::vector<std::uint32_t> object(count);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const Sample s = tracer.trace(camera.ray(x + 0.5, y + 0.5));
            const std::size_t i = std::size_t(y) * kSide + std::size_t(x);
            light[i] = s.colour;
            depth[i] = camera.depth(s.point);
            object[i] = s.object;
        }
    }
    std::vector<Vec3> smooth = light;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            if (!onEdge(object, x, y)) {
                continue;
            }
            const std::size_t i = std::size_t(y) * kSide + std::size_t(x);
            Vec3 sum = light[i];
            for (const auto& o : kEdgeOffsets) {
                sum += tracer.trace(camera.ray(x + 0.5 + o[0], y + 0.5 + o[1])).colour;
            }
            smooth[i] = sum / double(std::size(kEdgeOffsets) + 1);
        }
    }

    Exposure exposure;
    exposure.gain = 1.4;
    exposure.focusDepth = camera.depth(target);
    exposure.blurPerDepth = 9;
    return develop(smooth, depth, kSide, exposure);
}

} // namespace photograph
