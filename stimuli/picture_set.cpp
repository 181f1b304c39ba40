#include "picture_set.h"

#include "bmp.h"
#include "embedded_photograph.h"
#include "filter.h"

#include "trial/levels.h"

#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace stimuli {
namespace {

constexpr std::size_t kHolders = kHolderCount;
static_assert(kHolders == 1 + trial::kLevelCount);

// One level's tables, already shifted into place, so a pixel is three loads and two ORs.
struct PackedTables {
    std::array<std::uint32_t, 256> red;
    std::array<std::uint32_t, 256> green;
    std::array<std::uint32_t, 256> blue;
};

PackedTables pack(const FilterTables& tables) {
    PackedTables packed;
    for (std::size_t u = 0; u < 256; ++u) {
        packed.red[u] = 0xFF000000u | std::uint32_t{tables.redBlue[u]} << 16;
        packed.green[u] = std::uint32_t{tables.green[u]} << 8;
        packed.blue[u] = tables.redBlue[u];
    }
    return packed;
}

// Where the photograph's rows come from and the order of their channels: a picture in memory,
// or the rows of a bitmap file where they lie.
struct PictureRows {
    const Picture& picture;
    static constexpr std::size_t kRed = 0, kGreen = 1, kBlue = 2;
    const std::uint8_t* row(int y) const { return picture.pixel(0, y); }
};
struct FileRows {
    const BmpRows& rows;
    static constexpr std::size_t kRed = 2, kGreen = 1, kBlue = 0;
    const std::uint8_t* row(int y) const { return rows.row(y); }
};

template <class Rows>
std::uint32_t pixelOf(const std::uint8_t* p, const PackedTables& t) {
    return t.red[p[Rows::kRed]] | t.green[p[Rows::kGreen]] | t.blue[p[Rows::kBlue]];
}

// One row of one picture. The 41 MB are written once and not read again here, so they go past
// the cache: streaming stores spare each line the read that a plain store makes first.
template <class Rows>
void makeRow(const std::uint8_t* row, const PackedTables& t, std::uint32_t* target) {
    constexpr std::size_t kWidth = kPictureSide;
    std::size_t x = 0;
#ifdef __SSE2__
    for (; x < kWidth && reinterpret_cast<std::uintptr_t>(target + x) % 16 != 0; ++x) {
        target[x] = pixelOf<Rows>(row + 3 * x, t);
    }
    for (; x + 4 <= kWidth; x += 4) {
        const std::uint8_t* p = row + 3 * x;
        const __m128i four = _mm_set_epi32(static_cast<int>(pixelOf<Rows>(p + 9, t)), static_cast<int>(pixelOf<Rows>(p + 6, t)),
                                           static_cast<int>(pixelOf<Rows>(p + 3, t)), static_cast<int>(pixelOf<Rows>(p, t)));
        _mm_stream_si128(reinterpret_cast<__m128i*>(target + x), four);
    }
#endif
    for (; x < kWidth; ++x) {
        target[x] = pixelOf<Rows>(row + 3 * x, t);
    }
}

// Rows [firstRow, endRow) of all fourteen pictures. A row of the photograph is read once and
// every picture's row is made from it while it is in the cache.
template <class Rows>
void buildRows(const Rows& source, const std::array<PackedTables, kHolders>& tables, std::uint32_t* out,
               int firstRow, int endRow) {
    for (int y = firstRow; y < endRow; ++y) {
        const std::uint8_t* row = source.row(y);
        for (std::size_t holder = 0; holder < kHolders; ++holder) {
            makeRow<Rows>(row, tables[holder], out + holder * kPicturePixels + std::size_t(y) * kPictureSide);
        }
    }
#ifdef __SSE2__
    _mm_sfence(); // streamed pixels reach memory before the other thread is told they are done
#endif
}

template <class Rows>
void makeFrom(const Rows& source, std::uint32_t* out) {
    std::array<PackedTables, kHolders> tables;
    tables[0] = pack(filterRule(100)); // the unfiltered picture: every value as it is
    for (const trial::Level& level : trial::kLevels) {
        tables[std::size_t(level.index)] = pack(stimulusTables(level.stimulusLevel));
    }
    constexpr int kHalf = kPictureSide / 2;
    platform::runTogether([&] { buildRows(source, tables, out, 0, kHalf); },
                          [&] { buildRows(source, tables, out, kHalf, kPictureSide); });
}

} // namespace

void makePictures(const Picture& unfiltered, std::uint32_t* out) { makeFrom(PictureRows{unfiltered}, out); }

template <class Rows>
Result<PictureSet> PictureSet::buildFrom(const Rows& source) {
    Result<platform::PrefaultedMemory> memory = platform::PrefaultedMemory::allocate(kHolders * kRgb32PictureBytes);
    if (!memory.ok()) {
        return fail("no memory for the pictures: " + memory.error());
    }
    makeFrom(source, reinterpret_cast<std::uint32_t*>(memory.value().data()));
    return PictureSet(std::move(memory).value());
}

Result<PictureSet> PictureSet::build(const Picture& unfiltered) { return buildFrom(PictureRows{unfiltered}); }

Result<PictureSet> PictureSet::build(const BmpRows& unfiltered) { return buildFrom(FileRows{unfiltered}); }

const std::uint32_t* PictureSet::pixels(std::size_t holder) const {
    return reinterpret_cast<const std::uint32_t*>(memory_.data()) + holder * kPicturePixels;
}

const std::uint32_t* PictureSet::level(int levelIndex) const {
    return trial::levelFor(levelIndex) ? pixels(std::size_t(levelIndex)) : nullptr;
}

Picture toPicture(const std::uint32_t* pixels) {
    Picture picture;
    for (std::size_t i = 0; i < kPicturePixels; ++i) {
        picture.rgb[3 * i] = static_cast<std::uint8_t>(pixels[i] >> 16);
        picture.rgb[3 * i + 1] = static_cast<std::uint8_t>(pixels[i] >> 8);
        picture.rgb[3 * i + 2] = static_cast<std::uint8_t>(pixels[i]);
    }
    return picture;
}

Result<PictureSet> loadEmbeddedPictureSet() {
    const std::span<const std::uint8_t> record = embeddedPhotographRecord();
    if (record.empty()) {
        return fail("the program was built without its photograph: " + std::string(embeddedPhotographSource()) +
                    " did not exist when the build was configured");
    }
    const Result<BmpRows> photograph = checkPictureRecord(record);
    if (!photograph.ok()) {
        return fail("the embedded photograph cannot be read: " + photograph.error());
    }
    return PictureSet::build(photograph.value());
}

} // namespace stimuli
