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

} // namespace
