#include "committed_photograph.h"

#include "stimuli/bmp.h"
#include "tools/photograph/photograph.h"

#include <gtest/gtest.h>

namespace {

// The committed file is what the program embeds; it must be what the generator makes today, so
// that a change to either is never silent.
TEST(PhotographTest, GeneratorRemakesCommittedFileByteForByte) {
    const std::vector<std::uint8_t> committed = committedPhotographBytes();
    ASSERT_EQ(committed.size(), stimuli::kBmpFileBytes) << MEASURE_COMMITTED_PHOTOGRAPH;
    const std::vector<std::uint8_t> made = stimuli::writeBmp(photograph::renderPhotograph(), stimuli::kUnfilteredPixelsPerMetre);
    ASSERT_EQ(made.size(), committed.size());
    std::size_t differing = 0, first = made.size();
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (made[i] != committed[i]) {
            first = std::min(first, i);
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0u) << "first differing byte at offset " << first
                             << "; run make-photograph assets/stimuli/Image100.bmp and commit the result";
}

// A crop has exactly the committed picture's pixels: the lens and the extra rays at edges see
// as far round it as they need to, and no further than the picture goes.
TEST(PhotographTest, CropsHaveTheCommittedPixels) {
    struct Case {
        const char* what;
        photograph::Crop crop;
    };
    constexpr Case kCases[] = {
        {"top-left corner: the table, the lens cut off at two borders", {0, 0, 40, 30}},
        {"a halved fruit's cut face on the far side, out of focus", {390, 130, 48, 40}},
        {"seeds and highlights on a front fruit, in focus", {350, 560, 48, 40}},
        {"cream between fruit, with shadow edges", {520, 480, 48, 40}},
        {"the plate at the bottom border", {380, 817, 60, 40}},
        {"one pixel at the right border", {856, 400, 1, 1}},
    };
    const stimuli::Result<stimuli::Picture> committed = stimuli::readBmp(committedPhotographBytes());
    ASSERT_TRUE(committed.ok()) << committed.error();
    for (const Case& c : kCases) {
        const std::vector<std::uint8_t> made = photograph::renderCrop(c.crop);
        ASSERT_EQ(made.size(), c.crop.pixels() * 3) << c.what;
        std::size_t differing = 0;
        for (int y = c.crop.top; y < c.crop.top + c.crop.height; ++y) {
            for (int x = c.crop.left; x < c.crop.left + c.crop.width; ++x) {
                const std::uint8_t* want = committed.value().pixel(x, y);
                const std::uint8_t* got = made.data() + c.crop.index(x, y) * 3;
                differing += (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0u) << c.what;
    }
}

} // namespace
