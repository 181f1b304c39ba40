#pragma once
// Mean values of a picture over the whole frame and over the strawberry region.

#include "stimuli/picture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace stimuli {

// The strawberries: pixels of the unfiltered picture with green at most 60, red and blue within
// 40 of each other, and red or blue at least 40. Taken once from the unfiltered picture and laid
// over every filtered one, whose own colours no longer tell fruit from the rest.
struct StrawberryRegion {
    std::vector<std::uint8_t> inside = std::vector<std::uint8_t>(kPicturePixels, 0); // 1 = in, top row first
    std::size_t pixels = 0;
    // Bounding box, inclusive; all -1 when the region is empty.
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
};

bool isStrawberry(std::uint8_t red, std::uint8_t green, std::uint8_t blue);

StrawberryRegion strawberryRegion(const Picture& unfiltered);

struct ChannelMeans {
    double red = 0;
    double green = 0;
    double blue = 0;
};

struct PictureMeans {
    ChannelMeans whole;
    ChannelMeans region; // all 0 when the region is empty
    std::size_t regionPixels = 0;
};

PictureMeans pictureMeans(const Picture& picture, const StrawberryRegion& region);

} // namespace stimuli
