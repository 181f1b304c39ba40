#include "icon_bitmap.h"

#include <algorithm>
#include <iterator>

namespace windows_test {
namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;

std::size_t rowBytes(std::size_t width, std::size_t bits) { return (width * bits + 31) / 32 * 4; }

bool isPng(Bytes bytes) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= 8 && std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

} // namespace

Parsed<IconBitmap> readIconBitmap(Bytes bytes) {
    ByteCursor in(bytes);
    IconBitmap image;
    if (isPng(bytes)) {
        in.fail(0, "image is PNG-compressed, not a bitmap");
        return {std::move(image), in.error()};
    }
    const std::uint32_t headerSize = in.u32("biSize");
    const std::uint32_t width = in.u32("biWidth");
    const std::uint32_t height = in.u32("biHeight");
    const std::uint16_t planes = in.u16("biPlanes");
    const std::uint16_t bits = in.u16("biBitCount");
    const std::uint32_t compression = in.u32("biCompression");
    in.u32("biSizeImage");
    in.u32("biXPelsPerMeter");
    in.u32("biYPelsPerMeter");
    const std::uint32_t coloursUsed = in.u32("biClrUsed");
    in.u32("biClrImportant");
    if (in.failed()) {
        return {std::move(image), in.error()};
    }
    struct Check {
        bool bad;
        std::size_t offset;
        const char* field;
        std::uint32_t value;
    };
    const Check checks[] = {
        {headerSize != kInfoHeaderSize, 0, "biSize", headerSize},
        {width == 0 || width > 256, 4, "biWidth", width},
        {height != 2 * width, 8, "biHeight (twice the width: colours and mask)", height},
        {planes != 1, 12, "biPlanes", planes},
        {bits != 8 && bits != 32, 14, "biBitCount", bits},
        {compression != 0, 16, "biCompression (0: uncompressed)", compression},
        {bits == 8 && coloursUsed != 0 && coloursUsed != 256, 32, "biClrUsed", coloursUsed},
    };
    for (const Check& check : checks) {
        if (check.bad) {
            in.fail(check.offset, std::string(check.field) + " is " + hex(check.value));
            return {std::move(image), in.error()};
        }
    }
    image.size = static_cast<int>(width);
    image.bitsPerPixel = bits;
    const std::size_t n = width;
    if (bits == 8) {
        for (int i = 0; i < 256; ++i) {
            image.palette.push_back(in.u32("palette") & 0xFFFFFF);
        }
    }
    image.pixels.assign(n * n, 0);
    image.masked.assign(n * n, false);
    for (std::size_t row = 0; row < n; ++row) {
        const Bytes line = in.take(rowBytes(n, bits), "colour row");
        for (std::size_t x = 0; x < n && !in.failed(); ++x) {
            std::uint32_t& pixel = image.pixels[(n - 1 - row) * n + x];
            if (bits == 8) {
                pixel = 0xFF000000 | image.palette[line[x]];
            } else {
                const auto* p = &line[4 * x];
                pixel = std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
            }
        }
    }
    for (std::size_t row = 0; row < n; ++row) {
        const Bytes line = in.take(rowBytes(n, 1), "mask row");
        for (std::size_t x = 0; x < n && !in.failed(); ++x) {
            image.masked[(n - 1 - row) * n + x] = (line[x / 8] >> (7 - x % 8) & 1) != 0;
        }
    }
    if (!in.failed() && !in.atEnd()) {
        in.fail(in.offset(), std::to_string(bytes.size() - in.offset()) + " bytes follow the mask");
    }
    return {std::move(image), in.error()};
}

} // namespace windows_test
