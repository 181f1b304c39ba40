#pragma once
// What the program declares to Windows, checked in any set of resources: the compiled resource
// file and the finished executable must both hold exactly this.

#include <array>

#include "byte_cursor.h"
#include "resource_set.h"

namespace windows_test {

struct IconImageKind {
    int size;
    int bitsPerPixel;
};

// The icon group's images in their order.
inline constexpr std::array<IconImageKind, 9> kMainIconImages{{
    {48, 8}, {32, 8}, {24, 8}, {16, 8}, {256, 32}, {48, 32}, {32, 32}, {24, 32}, {16, 32},
}};

// GoogleTest failures for every value that differs; `manifest` and `ico` are the source files.
void expectManifestResource(const ResourceSet& set, Bytes manifest);
void expectVersionRecord(const ResourceSet& set);
void expectMainIcon(const ResourceSet& set, Bytes ico);

} // namespace windows_test
