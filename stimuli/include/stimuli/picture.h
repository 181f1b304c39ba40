#pragma once
// One stimulus picture: 857 x 857 pixels of 24-bit RGB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stimuli {

inline constexpr int kPictureSide = 857;
inline constexpr std::size_t kPicturePixels = std::size_t{kPictureSide} * kPictureSide;

// Top row first, left to right, three bytes a pixel in the order red, green, blue, no padding.
struct Picture {
    std::vector<std::uint8_t> rgb = std::vector<std::uint8_t>(kPicturePixels * 3);

    std::uint8_t* pixel(int x, int y) { return rgb.data() + (std::size_t(y) * kPictureSide + std::size_t(x)) * 3; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + (std::size_t(y) * kPictureSide + std::size_t(x)) * 3;
    }
    friend bool operator==(const Picture&, const Picture&) = default;
};

} // namespace stimuli
