#pragma once
// The bytes of assets/stimuli/Image100.bmp as committed.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

inline std::vector<std::uint8_t> committedPhotographBytes() {
    std::ifstream in(MEASURE_COMMITTED_PHOTOGRAPH, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
