#pragma once
// Whole files as bytes; empty when the file cannot be read (tests then fail on the content).

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace windows_test {

inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace windows_test
