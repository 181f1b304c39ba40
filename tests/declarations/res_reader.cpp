#include "res_reader.h"

namespace windows_test {
namespace {

// A type or name field: 0xFFFF and a number, or a zero-terminated UTF-16 text.
ResourceId readId(ByteCursor& in, const char* field) {
    const std::size_t start = in.offset();
    const std::uint16_t first = in.u16(field);
    if (first == 0xFFFF) {
        return {in.u16(field), {}};
    }
    in.seek(start);
    ResourceId id{0, in.text(field)};
    if (id.name.empty() && !in.failed()) {
        in.fail(start, std::string(field) + " is an empty name");
    }
    return id;
}

} // namespace

Parsed<ResourceSet> readResFile(Bytes bytes) {
    ByteCursor in(bytes);
    ResourceSet set;
    while (!in.atEnd() && !in.failed()) {
        const std::size_t start = in.offset();
        const std::uint32_t dataSize = in.u32("DataSize");
        const std::uint32_t headerSize = in.u32("HeaderSize");
        // The file opens with an empty entry (type 0, name 0) that marks it as a 32-bit .res.
        if (start == 0) {
            if (dataSize != 0 || headerSize != 32) {
                in.fail(0, "not a 32-bit resource file: first entry DataSize " + hex(dataSize) + ", HeaderSize " +
                               hex(headerSize) + " (want 0 and 0x20)");
            }
            in.seek(headerSize);
            continue;
        }
        Resource resource;
        resource.type = readId(in, "TYPE");
        resource.name = readId(in, "NAME");
        in.alignTo4();
        in.u32("DataVersion");
        in.u16("MemoryFlags");
        resource.language = in.u16("LanguageId");
        in.u32("Version");
        in.u32("Characteristics");
        if (!in.failed() && in.offset() - start != headerSize) {
            in.fail(start + 4, "HeaderSize " + hex(headerSize) + " but the header takes " + hex(in.offset() - start));
        }
        const Bytes data = in.take(dataSize, "resource data");
        resource.data.assign(data.begin(), data.end());
        in.alignTo4();
        set.resources.push_back(std::move(resource));
    }
    return {std::move(set), in.error()};
}

} // namespace windows_test
