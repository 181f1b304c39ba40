#include "photograph.h"

#include "camera.h"
#include "lens.h"
#include "tracer.h"

#include <algorithm>
#include <cmath>

namespace photograph {
namespace {

// Sub-pixel offsets for pixels on the edge of an object, besides the centre: a rotated grid,
// which smooths edges of every slope about equally well.
constexpr double kEdgeOffsets[][2] = {
    {-0.125, -0.375}, {0.375, -0.125}, {0.125, 0.375}, {-0.375, 0.125},
};

// About the brightness a viewer sees, for telling where one ray a pixel is not enough.
double lightness(Vec3 c) { return std::sqrt(std::max(0.3 * c.x + 0.55 * c.y + 0.15 * c.z, 0.0)); }

// Pixels on the edge of an object, a shadow or a highlight need more rays. `object` and `first`
// cover `area`; (x, y) lies inside it one pixel from its border or on the picture's.
bool onEdge(const std::vector<std::uint32_t>& object, const std::vector<Vec3>& first, const Crop& area, int x, int y) {
    const std::size_t mine = area.index(x, y);
    const double bright = lightness(first[mine]);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (!area.contains(x + dx, y + dy)) {
                continue;
            }
            const std::size_t other = area.index(x + dx, y + dy);
            if (object[other] != object[mine] || std::fabs(lightness(first[other]) - bright) > 0.07) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<std::uint8_t> renderCrop(const Crop& crop) {
    const Scene scene = makeScene();
    const Lighting lighting;
    const Tracer tracer(scene, lighting);
    const Vec3 target{0, -4, 18};
    const Vec3 eye = target + Vec3{0, -0.74, 0.67} * 560.0;
    const Camera camera(eye, target, 2180, stimuli::kPictureSide);

    // The lens gathers from `lit`; telling edges there needs one pixel more.
    const Crop lit = widen(crop, kLensReach), traced = widen(lit, 1);
    std::vector<Vec3> first(traced.pixels());
    std::vector<double> depth(traced.pixels());
    std::vector<std::uint32_t> object(traced.pixels());
    for (int y = traced.top; y < traced.top + traced.height; ++y) {
        for (int x = traced.left; x < traced.left + traced.width; ++x) {
            const Sample s = tracer.trace(camera.ray(x + 0.5, y + 0.5));
            const std::size_t i = traced.index(x, y);
            first[i] = s.colour;
            depth[i] = camera.depth(s.point);
            object[i] = s.object;
        }
    }
    std::vector<Vec3> light(lit.pixels());
    std::vector<double> litDepth(lit.pixels());
    for (int y = lit.top; y < lit.top + lit.height; ++y) {
        for (int x = lit.left; x < lit.left + lit.width; ++x) {
            const std::size_t i = traced.index(x, y);
            Vec3 sum = first[i];
            if (onEdge(object, first, traced, x, y)) {
                for (const auto& o : kEdgeOffsets) {
                    sum += tracer.trace(camera.ray(x + 0.5 + o[0], y + 0.5 + o[1])).colour;
                }
                sum = sum / double(std::size(kEdgeOffsets) + 1);
            }
            light[lit.index(x, y)] = sum;
            litDepth[lit.index(x, y)] = depth[i];
        }
    }

    Exposure exposure;
    exposure.gain = 2.1;
    // Focused on the front fruit; the far side of the tart and the table behind it go soft.
    exposure.focusDepth = camera.depth(Vec3{0, -60, 30});
    exposure.blurPerDepth = 7;
    return develop(light, litDepth, lit, crop, exposure);
}

stimuli::Picture renderPhotograph() {
    stimuli::Picture picture;
    picture.rgb = renderCrop(Crop{});
    return picture;
}

} // namespace photograph
