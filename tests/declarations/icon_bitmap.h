#pragma once
// Reads one icon image stored as an uncompressed bitmap: header, palette, colour rows and the
// AND mask, both bottom-up. PNG-compressed images are refused.

#include <vector>

#include "byte_cursor.h"

namespace windows_test {

struct IconBitmap {
    int size = 0;         // width and height
    int bitsPerPixel = 0; // 8 or 32
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, 256 entries for 8 bits
    std::vector<std::uint32_t> pixels;  // top row first; 0xAARRGGBB, alpha 0xFF for palette images
    std::vector<bool> masked;           // AND mask bit, top row first: true where the screen shows
};

Parsed<IconBitmap> readIconBitmap(Bytes bytes);

} // namespace windows_test
