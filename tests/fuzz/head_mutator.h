#pragma once
// libFuzzer's own mutations spread over the whole input, and a valid input is 2.2 MB of pixels:
// they would almost never touch a header byte, where every decision of the readers lies, nor
// the length, which the headers are checked against. This mutator works mostly on those two.
// Included by each fuzz target once.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {

// The record header, the file header and the longest info header, with room to spare.
inline constexpr std::size_t kHeadBytes = 256;

} // namespace fuzz

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    if (size <= fuzz::kHeadBytes || random() % 4 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize); // short inputs whole; now and then the pixels too
    }
    if (random() % 2 == 0) {
        LLVMFuzzerMutate(data, fuzz::kHeadBytes, fuzz::kHeadBytes); // in place; the rest keeps its offset
        if (random() % 2 == 0) {
            return size;
        }
    }
    // A few bytes longer or shorter: the boundaries of the byte count and of the pixel rows.
    const long delta = long(random() % 33) - 16;
    const std::size_t resized = std::size_t(std::max(0L, std::min(long(maxSize), long(size) + delta)));
    if (resized > size) {
        std::memset(data + size, int(random() % 256), resized - size);
    }
    return resized;
}
