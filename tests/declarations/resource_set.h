#pragma once
// The resources of a Windows executable or of a compiled resource file, whichever reader made them.

#include <cstdint>
#include <string>
#include <vector>

namespace windows_test {

// A resource type or name: a number, or a text when `name` is not empty.
struct ResourceId {
    std::uint16_t number = 0;
    std::u16string name;

    bool operator==(const ResourceId&) const = default;
};

std::string describe(const ResourceId& id);

struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::vector<std::uint8_t> data;
};

// Windows' numbers for the resource types the program declares.
inline constexpr std::uint16_t kTypeIcon = 3;
inline constexpr std::uint16_t kTypeVersion = 16;
inline constexpr std::uint16_t kTypeGroupIcon = 14;
inline constexpr std::uint16_t kTypeManifest = 24;

struct ResourceSet {
    std::vector<Resource> resources;

    // Every resource of a type with this number or name.
    std::vector<const Resource*> ofType(std::uint16_t type) const;
    const Resource* find(std::uint16_t type, const ResourceId& name) const;
};

} // namespace windows_test
