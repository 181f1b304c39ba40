#pragma once
// The green layer: per stimulus level, what each 8-bit channel value of the photograph becomes.

#include "stimuli/picture.h"

#include <array>
#include <cstdint>

namespace stimuli {

using ChannelTable = std::array<std::uint8_t, 256>;

// Red and blue share a table because the layer is 0 in both; green has its own.
struct FilterTables {
    ChannelTable redBlue{};
    ChannelTable green{};
};

// The rule itself for stimulus level 0..100 (the share of the photograph's light in percent):
// sRGB decode, mix with pure green in linear light, encode, round half to even.
FilterTables filterRule(int stimulusLevel);

// The tables the program's pictures are made with: the rule, except for the three entries in which
// the reference pictures were stored with the other neighbour of an exact half. With them a
// laboratory's own copy of the reference photograph gives the reference pictures value for value.
FilterTables stimulusTables(int stimulusLevel);

// Applies one level's tables to every pixel.
Picture applyFilter(const Picture& unfiltered, const FilterTables& tables);

} // namespace stimuli
