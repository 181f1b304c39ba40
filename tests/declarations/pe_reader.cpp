#include "pe_reader.h"

#include <algorithm>

namespace windows_test {
namespace {

constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectory = 2; // index among the data directories
constexpr std::uint32_t kHighBit = 0x80000000;

struct Section {
    std::uint32_t virtualAddress, virtualSize, rawOffset, rawSize;
};

// The resource tree: offsets inside it count from its start, data entries give RVAs.
class ResourceTree {
public:
    ResourceTree(ByteCursor& in, std::vector<Section> sections) : in_(in), sections_(std::move(sections)) {}

    void read(std::uint32_t rva, std::uint32_t size, std::size_t reportAt, ResourceSet& out) {
        base_ = fileOffset(rva, size, reportAt);
        if (!in_.failed()) {
            walk(0, 0, {}, out);
        }
    }

private:
    // Type, name and language directories; data entries stand only at the language level.
    void walk(std::uint32_t offset, int level, const Resource& path, ResourceSet& out) {
        in_.seek(base_ + offset);
        in_.take(12, "IMAGE_RESOURCE_DIRECTORY");
        const std::uint32_t named = in_.u16("NumberOfNamedEntries");
        const std::uint32_t count = named + in_.u16("NumberOfIdEntries");
        const std::size_t entries = in_.offset();
        for (std::uint32_t i = 0; i < count && !in_.failed(); ++i) {
            in_.seek(entries + 8 * i);
            const std::uint32_t name = in_.u32("entry Name");
            const std::uint32_t target = in_.u32("entry OffsetToData");
            const bool isDirectory = (target & kHighBit) != 0;
            if (!in_.failed() && isDirectory != (level < 2)) {
                in_.fail(entries + 8 * i + 4, "OffsetToData " + hex(target) + " at directory level " +
                                                  std::to_string(level) + " (0 type, 1 name, 2 language)");
            }
            if (in_.failed()) {
                return;
            }
            Resource next = path;
            if (level == 0) {
                next.type = id(name);
            } else if (level == 1) {
                next.name = id(name);
            } else {
                next.language = static_cast<std::uint16_t>(name);
            }
            if (isDirectory) {
                walk(target & ~kHighBit, level + 1, next, out);
            } else {
                next.data = data(target);
                out.resources.push_back(std::move(next));
            }
        }
    }

    ResourceId id(std::uint32_t name) {
        if ((name & kHighBit) == 0) {
            return {static_cast<std::uint16_t>(name), {}};
        }
        in_.seek(base_ + (name & ~kHighBit));
        const std::uint16_t length = in_.u16("name length");
        std::u16string text;
        for (std::uint16_t i = 0; i < length && !in_.failed(); ++i) {
            text += static_cast<char16_t>(in_.u16("name"));
        }
        return {0, text};
    }

    std::vector<std::uint8_t> data(std::uint32_t entryOffset) {
        const std::size_t at = base_ + entryOffset;
        in_.seek(at);
        const std::uint32_t rva = in_.u32("data entry OffsetToData");
        const std::uint32_t size = in_.u32("data entry Size");
        in_.seek(fileOffset(rva, size, at));
        const Bytes found = in_.take(size, "resource data");
        return {found.begin(), found.end()};
    }

    std::size_t fileOffset(std::uint32_t rva, std::uint32_t size, std::size_t reportAt) {
        for (const Section& s : sections_) {
            const std::uint32_t into = rva - s.virtualAddress;
            if (rva >= s.virtualAddress && into < std::max(s.virtualSize, s.rawSize)) {
                if (into <= s.rawSize && size <= s.rawSize - into) {
                    return std::size_t{s.rawOffset} + into;
                }
                break;
            }
        }
        in_.fail(reportAt, "RVA " + hex(rva) + " (" + hex(size) + " bytes) lies in no section's file data");
        return 0;
    }

    ByteCursor& in_;
    std::vector<Section> sections_;
    std::size_t base_ = 0;
};

} // namespace

Parsed<PeResources> readPeResources(Bytes file) {
    ByteCursor in(file);
    PeResources result;
    if (in.u16("e_magic") != 0x5A4D) {
        in.fail(0, "no MZ signature");
    }
    in.seek(0x3C);
    const std::uint32_t peOffset = in.u32("e_lfanew");
    in.seek(peOffset);
    if (in.u32("PE signature") != 0x00004550) {
        in.fail(peOffset, "no PE signature");
    }
    in.u16("Machine");
    const std::uint16_t sectionCount = in.u16("NumberOfSections");
    in.take(12, "TimeDateStamp and symbol table");
    const std::uint16_t optionalSize = in.u16("SizeOfOptionalHeader");
    in.u16("Characteristics");
    const std::size_t optional = in.offset();
    const std::uint16_t magic = in.u16("optional header Magic");
    if (magic != kPe32 && magic != kPe32Plus) {
        in.fail(optional, "optional header Magic " + hex(magic) + " (PE32 0x10B, PE32+ 0x20B)");
    }
    in.seek(optional + 68);
    result.subsystem = in.u16("Subsystem");
    const std::size_t directories = optional + (magic == kPe32Plus ? 112 : 96);
    in.seek(directories - 4);
    const std::uint32_t directoryCount = in.u32("NumberOfRvaAndSizes");
    if (directoryCount <= kResourceDirectory) {
        in.fail(directories - 4, "NumberOfRvaAndSizes " + hex(directoryCount) + ": no resource directory");
    }
    const std::size_t resourceEntry = directories + 8 * kResourceDirectory;
    in.seek(resourceEntry);
    const std::uint32_t resourceRva = in.u32("resource directory RVA");
    const std::uint32_t resourceSize = in.u32("resource directory Size");
    if (resourceRva == 0) {
        in.fail(resourceEntry, "the executable has no resources");
    }
    std::vector<Section> sections;
    for (std::uint16_t i = 0; i < sectionCount && !in.failed(); ++i) {
        in.seek(optional + optionalSize + 40 * std::size_t{i} + 8); // after the section's name
        Section s{};
        s.virtualSize = in.u32("VirtualSize");
        s.virtualAddress = in.u32("VirtualAddress");
        s.rawSize = in.u32("SizeOfRawData");
        s.rawOffset = in.u32("PointerToRawData");
        sections.push_back(s);
    }
    if (!in.failed()) {
        ResourceTree(in, std::move(sections)).read(resourceRva, resourceSize, resourceEntry, result.resources);
    }
    return {std::move(result), in.error()};
}

} // namespace windows_test
