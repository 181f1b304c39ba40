#include "resource_set.h"

#include "byte_cursor.h"

namespace windows_test {

std::string describe(const ResourceId& id) {
    if (id.name.empty()) {
        return std::to_string(id.number);
    }
    std::string quoted(1, '"');
    quoted.append(narrow(id.name)).push_back('"');
    return quoted;
}

std::vector<const Resource*> ResourceSet::ofType(std::uint16_t type) const {
    std::vector<const Resource*> found;
    for (const Resource& resource : resources) {
        if (resource.type == ResourceId{type, {}}) {
            found.push_back(&resource);
        }
    }
    return found;
}

const Resource* ResourceSet::find(std::uint16_t type, const ResourceId& name) const {
    for (const Resource* resource : ofType(type)) {
        if (resource->name == name) {
            return resource;
        }
    }
    return nullptr;
}

} // namespace windows_test
