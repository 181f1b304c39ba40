#include "seeds.h"

#include "stimuli/bmp.h"
#include "stimuli/bytes.h"

#include <functional>

namespace fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Damage = std::function<void(Bytes&)>;

// One colour throughout: the reader never looks at pixel values, and a plain picture packs to a
// few kilobytes in git although the valid files are 2.2 MB each.
stimuli::Picture plainPicture() {
    stimuli::Picture picture;
    for (std::size_t i = 0; i < picture.rgb.size(); i += 3) {
        picture.rgb[i + 1] = 255;
    }
    return picture;
}

Damage cutTo(std::size_t size) {
    return [=](Bytes& b) { b.resize(size); };
}

Damage put32(std::size_t offset, std::uint32_t value) {
    return [=](Bytes& b) { stimuli::putU32(b, offset, value); };
}

// The headers and the first row: short enough for the fuzzer to mutate quickly, long enough that
// a later pixel offset still lies inside.
constexpr std::size_t kHeadersAndRow = stimuli::kBmpHeaderBytes + stimuli::kBmpRowBytes;

// A 124-byte info header, top-down rows and zeroed size fields, as other writers store them.
void otherWriter(Bytes& b) {
    b.insert(b.begin() + 54, 124 - 40, 0);
    stimuli::putU32(b, 2, 0);
    stimuli::putU32(b, 10, 14 + 124);
    stimuli::putU32(b, 14, 124);
    stimuli::putU32(b, 22, static_cast<std::uint32_t>(-stimuli::kPictureSide));
    stimuli::putU32(b, 34, 0);
}

struct Recipe {
    Reader reader;
    const char* file;
    std::vector<Damage> damage; // applied in order to a valid file or record
    const char* expected;
};

} // namespace

const char* targetName(Reader reader) { return reader == Reader::Bmp ? "bmp" : "picture_record"; }

std::vector<Seed> seeds() {
    const std::size_t r = stimuli::kRecordHeaderBytes; // where the file starts inside a record
    const Recipe kRecipes[] = {
        {Reader::Bmp, "valid.bmp", {}, ""},
        {Reader::Bmp, "signature_only.bmp", {cutTo(2)}, "header at offset 0"},
        {Reader::Bmp, "wrong_signature.bmp", {cutTo(54), [](Bytes& b) { b[0] = 'M'; }}, "signature at offset 0"},
        {Reader::Bmp, "headers_only.bmp", {cutTo(54)}, "pixel rows at offset 54"},
        {Reader::Bmp, "one_row.bmp", {cutTo(kHeadersAndRow)}, "pixel rows at offset 54"},
        {Reader::Bmp, "other_writer_one_row.bmp", {cutTo(kHeadersAndRow), otherWriter}, "pixel rows at offset 138"},
        {Reader::Bmp, "short_info_header.bmp", {cutTo(54), put32(14, 12)}, "info header size at offset 14"},
        {Reader::Bmp, "wrong_width.bmp", {cutTo(54), put32(18, 856)}, "width at offset 18"},
        {Reader::Bmp, "wrong_height.bmp", {cutTo(54), put32(22, 858)}, "height at offset 22"},
        {Reader::Bmp, "two_planes.bmp", {cutTo(54), put32(26, 2 | 24 << 16)}, "planes at offset 26"},
        {Reader::Bmp, "32_bits.bmp", {cutTo(54), put32(26, 1 | 32 << 16)}, "bits per pixel at offset 28"},
        {Reader::Bmp, "compressed.bmp", {cutTo(54), put32(30, 1)}, "compression at offset 30"},
        {Reader::Bmp, "pixels_in_header.bmp", {cutTo(54), put32(10, 20)}, "pixel offset at offset 10"},
        {Reader::PictureRecord, "valid.rec", {}, ""},
        {Reader::PictureRecord, "header_only.rec", {cutTo(r)}, "byte count at offset 8"},
        {Reader::PictureRecord, "count_past_end.rec", {cutTo(r + kHeadersAndRow)}, "byte count at offset 8"},
        {Reader::PictureRecord, "short_count.rec", {cutTo(r + kHeadersAndRow), put32(8, kHeadersAndRow)},
         "bitmap file at offset 12 (offsets below count from there): pixel rows"},
        {Reader::PictureRecord, "wrong_name_length.rec", {cutTo(r + 54), [](Bytes& b) { b[0] = 8; }},
         "class name length at offset 0"},
        {Reader::PictureRecord, "wrong_class_name.rec", {cutTo(r + 54), [](Bytes& b) { b[1] = 'C'; }},
         "class name at offset 1"},
        {Reader::PictureRecord, "negative_count.rec", {cutTo(r + 54), put32(8, 0x80000000u)},
         "byte count at offset 8 is -2147483648"},
        {Reader::PictureRecord, "file_damaged.rec", {cutTo(r + 54), put32(8, 54), put32(r + 28, 8)},
         "bits per pixel at offset 28"},
    };

    const stimuli::Picture picture = plainPicture();
    const Bytes file = stimuli::writeBmp(picture, stimuli::kUnfilteredPixelsPerMetre);
    const Bytes record = stimuli::writePictureRecord(picture, stimuli::kFilteredPixelsPerMetre);
    std::vector<Seed> made;
    for (const Recipe& recipe : kRecipes) {
        Bytes bytes = recipe.reader == Reader::Bmp ? file : record;
        for (const Damage& damage : recipe.damage) {
            damage(bytes);
        }
        made.push_back({recipe.reader, recipe.file, recipe.expected, std::move(bytes)});
    }
    return made;
}

} // namespace fuzz
