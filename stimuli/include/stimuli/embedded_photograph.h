#pragma once
// The unfiltered photograph as the program carries it: one picture record linked into the
// executable, so no file has to travel beside it. The build names the bitmap (MEASURE_PHOTOGRAPH).

#include <cstdint>
#include <span>
#include <string_view>

namespace stimuli {

// Empty when the build found no bitmap to embed.
std::span<const std::uint8_t> embeddedPhotographRecord();

// The bitmap file the build embedded, for messages.
std::string_view embeddedPhotographSource();

} // namespace stimuli
