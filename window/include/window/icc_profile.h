#pragma once
// The name a colour profile gives itself: its description tag, in the ICC's version 2 form
// (ASCII) or version 4 form (UTF-16, the first of its languages). Every offset is checked against
// the bytes; a damaged profile has no name.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace window {

std::optional<std::string> iccDescription(std::span<const std::uint8_t> profile);

} // namespace window
