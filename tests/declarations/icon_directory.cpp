#include "icon_directory.h"

namespace windows_test {

Parsed<std::vector<IconDirectoryEntry>> readIconDirectory(Bytes bytes, IconDirectoryKind kind) {
    ByteCursor in(bytes);
    std::vector<IconDirectoryEntry> entries;
    const std::uint16_t reserved = in.u16("idReserved");
    const std::uint16_t type = in.u16("idType");
    const std::uint16_t count = in.u16("idCount");
    if (!in.failed() && (reserved != 0 || type != 1)) {
        in.fail(0, "idReserved " + hex(reserved) + ", idType " + hex(type) + " (an icon has 0 and 1)");
    }
    for (std::uint16_t i = 0; i < count && !in.failed(); ++i) {
        const std::size_t start = in.offset();
        IconDirectoryEntry entry;
        const std::uint8_t width = in.u8("bWidth");
        const std::uint8_t height = in.u8("bHeight");
        entry.size = width == 0 ? 256 : width;
        entry.colourCount = in.u8("bColorCount");
        entry.reserved = in.u8("bReserved");
        entry.planes = in.u16("wPlanes");
        entry.bitsPerPixel = in.u16("wBitCount");
        entry.bytes = in.u32("dwBytesInRes");
        if (kind == IconDirectoryKind::File) {
            entry.offset = in.u32("dwImageOffset");
            if (!in.failed() && (entry.offset > bytes.size() || entry.bytes > bytes.size() - entry.offset)) {
                in.fail(start + 8, "image of " + hex(entry.bytes) + " bytes at " + hex(entry.offset) +
                                       " runs past the end at " + hex(bytes.size()));
            }
        } else {
            entry.resourceId = in.u16("nID");
        }
        if (!in.failed() && width != height) {
            in.fail(start, "entry " + std::to_string(i) + " is not square: " + std::to_string(width) + " x " +
                               std::to_string(height));
        }
        entries.push_back(entry);
    }
    return {std::move(entries), in.error()};
}

} // namespace windows_test
