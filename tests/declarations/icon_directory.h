#pragma once
// The directory of an icon: in an .ico file each entry gives where its image lies in the file;
// in an icon group resource each entry names an icon resource by number instead.

#include <vector>

#include "byte_cursor.h"

namespace windows_test {

struct IconDirectoryEntry {
    int size = 0;                // 1..256 (stored as 0 for 256)
    std::uint8_t colourCount = 0; // 0 for 256 colours and more
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t bytes = 0;
    std::uint32_t offset = 0;     // .ico file: where the image starts
    std::uint16_t resourceId = 0; // icon group: the icon resource holding the image
};

enum class IconDirectoryKind { File, Group };

// For a file the images' bounds are checked against the file too.
Parsed<std::vector<IconDirectoryEntry>> readIconDirectory(Bytes bytes, IconDirectoryKind kind);

} // namespace windows_test
