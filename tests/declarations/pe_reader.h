#pragma once
// Reads the resources of a Windows executable (PE32 or PE32+): the resource data directory,
// the section that holds it, and its three-level tree of type, name and language.

#include "byte_cursor.h"
#include "resource_set.h"

namespace windows_test {

struct PeResources {
    std::uint16_t subsystem = 0; // 2: GUI, 3: console
    ResourceSet resources;
};

Parsed<PeResources> readPeResources(Bytes file);

} // namespace windows_test
