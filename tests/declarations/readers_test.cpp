// The test's own readers refuse damaged bytes with an error that names the place and the field,
// so a broken resource fails with a reason instead of passing or crashing.
#include <gtest/gtest.h>

#include <functional>

#include "icon_bitmap.h"
#include "icon_directory.h"
#include "pe_reader.h"
#include "res_reader.h"
#include "version_info.h"
#include "xml_tree.h"

namespace windows_test {
namespace {

using ByteVector = std::vector<std::uint8_t>;

struct Builder {
    ByteVector bytes;
    Builder& u16(std::uint32_t v) { return u8(v & 0xFF).u8(v >> 8 & 0xFF); }
    Builder& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Builder& u8(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Builder& text(const char16_t* s) {
        for (; *s; ++s) {
            u16(*s);
        }
        return u16(0);
    }
};

// A .res with its empty opening entry and one manifest entry of `dataSize` claimed bytes and 4 real ones.
ByteVector resFile(std::uint32_t firstHeaderSize, std::uint32_t dataSize) {
    Builder b;
    b.u32(0).u32(firstHeaderSize).u16(0xFFFF).u16(0).u16(0xFFFF).u16(0).u32(0).u32(0).u32(0).u32(0);
    b.u32(dataSize).u32(32).u16(0xFFFF).u16(24).u16(0xFFFF).u16(1).u32(0).u16(0x1030).u16(0x0409).u32(0).u32(0);
    return b.u32(0x6D783F3C).bytes;
}

// One version block "K" of `length` bytes with a 4-byte binary value of type `type`.
ByteVector versionBlock(std::uint16_t length, std::uint16_t type) {
    Builder b;
    b.u16(length).u16(4).u16(type).text(u"K");
    return b.u16(0).u32(0xFEEF04BD).bytes; // key "K\0" ends at 10, pad to 12
}

// A 1 x 1 alpha bitmap with the given height and compression fields.
ByteVector bitmap(std::uint32_t height, std::uint32_t compression) {
    Builder b;
    b.u32(40).u32(1).u32(height).u16(1).u16(32).u32(compression).u32(8).u32(0).u32(0).u32(0).u32(0);
    return b.u32(0xFF112233).u32(0).bytes;
}

ByteVector pngImage() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}; }

// An .ico directory of one 16 x 16 entry whose image lies at `offset`.
ByteVector icoDirectory(std::uint32_t offset) {
    Builder b;
    b.u16(0).u16(1).u16(1).u8(16).u8(16).u8(0).u8(0).u16(1).u16(32).u32(100).u32(offset);
    return b.bytes;
}

void put32(ByteVector& bytes, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
}

// The smallest PE32+ with resources: one section at RVA 0x1000 (file offset 0x200) holding the
// tree type 24 / name 1 / language 0x409 and its 4 data bytes "abcd". `damage` edits it.
constexpr std::size_t kSection = 0x200;
ByteVector peFile(const std::function<void(ByteVector&)>& damage = {}) {
    ByteVector pe(kSection + 0x100, 0);
    pe[0] = 'M', pe[1] = 'Z';
    put32(pe, 0x3C, 0x40);
    put32(pe, 0x40, 0x00004550);
    put32(pe, 0x44, 0x8664 | 1u << 16);   // Machine, NumberOfSections
    put32(pe, 0x54, 240);                 // SizeOfOptionalHeader
    put32(pe, 0x58, 0x20B);               // Magic: PE32+
    put32(pe, 0x58 + 68, 3);              // Subsystem: console
    put32(pe, 0x58 + 108, 16);            // NumberOfRvaAndSizes
    put32(pe, 0x58 + 128, 0x1000);        // resource directory RVA
    put32(pe, 0x58 + 132, 0x5C);          // and size
    const std::size_t header = 0x58 + 240; // the one section header, after its name
    put32(pe, header + 8, 0x100), put32(pe, header + 12, 0x1000), put32(pe, header + 16, 0x100),
        put32(pe, header + 20, kSection);
    const std::size_t r = kSection;
    put32(pe, r + 0x0C, 1u << 16), put32(pe, r + 0x10, 24), put32(pe, r + 0x14, 0x80000018);
    put32(pe, r + 0x24, 1u << 16), put32(pe, r + 0x28, 1), put32(pe, r + 0x2C, 0x80000030);
    put32(pe, r + 0x3C, 1u << 16), put32(pe, r + 0x40, 0x409), put32(pe, r + 0x44, 0x48);
    put32(pe, r + 0x48, 0x1058), put32(pe, r + 0x4C, 4);
    put32(pe, r + 0x58, 0x64636261);
    if (damage) {
        damage(pe);
    }
    return pe;
}

template <class T>
std::string errorOf(const Parsed<T>& parsed) {
    return parsed.error;
}

struct Case {
    const char* proves;
    std::function<std::string()> error;
    const char* says; // a part of the expected message
};

const Case kCases[] = {
    {"a .res cut inside its first header", [] { return errorOf(readResFile(ByteVector{0, 0, 0, 0, 32})); },
     "offset 0x4: HeaderSize (4 bytes) runs past the end"},
    {"a 16-bit .res, whose first entry is not the empty marker",
     [] { return errorOf(readResFile(resFile(16, 4))); }, "not a 32-bit resource file"},
    {"data claimed beyond the file's end", [] { return errorOf(readResFile(resFile(32, 40))); },
     "offset 0x40: resource data (40 bytes) runs past the end at 0x44"},
    {"a version block longer than the record", [] { return errorOf(readVersionRecord(versionBlock(200, 0))); },
     "offset 0x0: wLength 0xC8 leaves its parent"},
    {"a version block of an unknown type", [] { return errorOf(readVersionRecord(versionBlock(16, 2))); },
     "offset 0x4: wType 0x2"},
    {"a PNG-compressed icon image", [] { return errorOf(readIconBitmap(pngImage())); }, "PNG-compressed"},
    {"a compressed bitmap", [] { return errorOf(readIconBitmap(bitmap(2, 3))); }, "offset 0x10: biCompression"},
    {"a bitmap without mask rows", [] { return errorOf(readIconBitmap(bitmap(1, 0))); }, "offset 0x8: biHeight"},
    {"an icon image beyond the file's end",
     [] { return errorOf(readIconDirectory(icoDirectory(6), IconDirectoryKind::File)); },
     "offset 0xE: image of 0x64 bytes at 0x6 runs past the end at 0x16"},
    {"a file that is no executable", [] { return errorOf(readPeResources(peFile([](ByteVector& pe) { pe[0] = 'X'; }))); },
     "offset 0x0: no MZ signature"},
    {"an executable without resources",
     [] { return errorOf(readPeResources(peFile([](ByteVector& pe) { put32(pe, 0x58 + 128, 0); }))); },
     "offset 0xD8: the executable has no resources"},
    {"resource data outside every section",
     [] { return errorOf(readPeResources(peFile([](ByteVector& pe) { put32(pe, kSection + 0x48, 0x9000); }))); },
     "offset 0x248: RVA 0x9000 (0x4 bytes) lies in no section's file data"},
    {"a data entry where the name directory belongs",
     [] { return errorOf(readPeResources(peFile([](ByteVector& pe) { put32(pe, kSection + 0x14, 0x48); }))); },
     "offset 0x214: OffsetToData 0x48 at directory level 0"},
    {"a comment in the manifest", [] { return errorOf(readXml("<?xml version=\"1.0\"?><a><!-- x --></a>")); },
     "offset 0x18: only elements may stand inside <a>"},
    {"a manifest cut short", [] { return errorOf(readXml("<?xml version=\"1.0\"?><a><b/>")); }, "<a> is not closed"},
};

TEST(Readers, NameWhatIsWrongAndWhere) {
    for (const Case& c : kCases) {
        EXPECT_NE(c.error().find(c.says), std::string::npos) << c.proves << ": got \"" << c.error() << "\"";
    }
}

TEST(Readers, AcceptTheSmallestWellFormedInputs) {
    const auto res = readResFile(resFile(32, 4));
    ASSERT_TRUE(res.ok()) << res.error;
    ASSERT_EQ(res.value.resources.size(), 1u);
    EXPECT_EQ(res.value.resources[0].type, (ResourceId{24, {}}));
    EXPECT_EQ(res.value.resources[0].data.size(), 4u);
    EXPECT_TRUE(readVersionRecord(versionBlock(16, 0)).ok());
    const auto pe = readPeResources(peFile());
    ASSERT_TRUE(pe.ok()) << pe.error;
    EXPECT_EQ(pe.value.subsystem, 3);
    ASSERT_EQ(pe.value.resources.resources.size(), 1u);
    const Resource& only = pe.value.resources.resources[0];
    EXPECT_EQ(only.type, (ResourceId{24, {}}));
    EXPECT_EQ(only.name, (ResourceId{1, {}}));
    EXPECT_EQ(only.language, 0x409);
    EXPECT_EQ(only.data, (ByteVector{'a', 'b', 'c', 'd'}));
    const auto image = readIconBitmap(bitmap(2, 0));
    ASSERT_TRUE(image.ok()) << image.error;
    EXPECT_EQ(image.value.pixels[0], 0xFF112233u);
}

} // namespace
} // namespace windows_test
