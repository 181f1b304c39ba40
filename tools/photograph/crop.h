#pragma once
// A rectangle of the picture, in pixels from its top-left corner.

#include "stimuli/picture.h"

#include <algorithm>
#include <cstddef>

namespace photograph {

struct Crop {
    int left = 0;
    int top = 0;
    int width = stimuli::kPictureSide;
    int height = stimuli::kPictureSide;

    std::size_t pixels() const { return std::size_t(width) * std::size_t(height); }
    std::size_t index(int x, int y) const { return std::size_t(y - top) * std::size_t(width) + std::size_t(x - left); }
    bool contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

// `crop` with `margin` pixels more on every side, as far as the picture goes.
inline Crop widen(const Crop& crop, int margin) {
    const int left = std::max(crop.left - margin, 0), top = std::max(crop.top - margin, 0);
    const int right = std::min(crop.left + crop.width + margin, stimuli::kPictureSide);
    const int bottom = std::min(crop.top + crop.height + margin, stimuli::kPictureSide);
    return {left, top, right - left, bottom - top};
}

} // namespace photograph
