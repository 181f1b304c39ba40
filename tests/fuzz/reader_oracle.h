#pragma once
// What the fuzz targets require of every answer, whatever the bytes: an error is a readable line,
// and a picture holds the pixels the file's layout puts where they are.

#include "stimuli/bmp.h"
#include "stimuli/bytes.h"

#include <cstdio>
#include <cstdlib>
#include <span>

namespace fuzz {

[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "reader fault: %s\n", what);
    std::abort();
}

inline void checkError(const std::string& error) {
    if (error.empty()) {
        fault("an error without a message");
    }
    for (char c : error) {
        if (c < 0x20 || c > 0x7e) {
            fault("an error with an unprintable character: the damaged bytes leaked into the message");
        }
    }
}

// `file` is the bitmap file the picture came from. Corners and centre are enough to catch a
// wrong row order, row length or pixel offset, and cost nothing next to the read.
inline void checkPicture(std::span<const std::uint8_t> file, const stimuli::Picture& picture) {
    const std::size_t first = stimuli::readU32(file, 10);
    const bool topDown = stimuli::readI32(file, 22) < 0;
    constexpr int kLast = stimuli::kPictureSide - 1;
    constexpr int kProbes[][2] = {{0, 0}, {kLast, 0}, {0, kLast}, {kLast, kLast}, {kLast / 2, kLast / 2}};
    for (const auto& [x, y] : kProbes) {
        const std::size_t stored = std::size_t(topDown ? y : kLast - y);
        const std::uint8_t* bgr = file.data() + first + stored * stimuli::kBmpRowBytes + std::size_t(x) * 3;
        const std::uint8_t* rgb = picture.pixel(x, y);
        if (rgb[0] != bgr[2] || rgb[1] != bgr[1] || rgb[2] != bgr[0]) {
            fault("a pixel that is not where the file stores it");
        }
    }
}

} // namespace fuzz
