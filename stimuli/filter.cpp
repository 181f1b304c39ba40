#include "stimuli/filter.h"

#include <cmath>
#include <cstddef>

namespace stimuli {
namespace {

double decode(int value) {
    const double s = value / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

double encode(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

// Both curves are linear below their knees, so for red and blue of 1..10 the result is exactly
// level * u / 100; only integers get its halves right.
std::uint8_t exactRedBlue(int stimulusLevel, int u) {
    const int scaled = stimulusLevel * u;
    int whole = scaled / 100;
    const int rest = scaled % 100;
    if (rest > 50 || (rest == 50 && whole % 2 == 1)) {
        ++whole;
    }
    return static_cast<std::uint8_t>(whole);
}

std::uint8_t toByte(double encoded) {
    return static_cast<std::uint8_t>(std::nearbyint(255.0 * encoded));
}

struct StoredEntry {
    int stimulusLevel;
    int u;
    std::uint8_t stored;
};

// Red/blue entries of the reference pictures that took the other neighbour of an exact half.
constexpr StoredEntry kStoredEntries[] = {
    {25, 2, 1},  // 0.5, the rule gives 0
    {50, 1, 1},  // 0.5, the rule gives 0
    {55, 10, 5}, // 5.5, the rule gives 6
};

} // namespace

FilterTables filterRule(int stimulusLevel) {
    const double w = stimulusLevel / 100.0;
    FilterTables tables;
    for (int u = 0; u < 256; ++u) {
        const double linear = decode(u);
        const auto i = static_cast<std::size_t>(u);
        tables.redBlue[i] = (u >= 1 && u <= 10) ? exactRedBlue(stimulusLevel, u) : toByte(encode(w * linear));
        tables.green[i] = toByte(encode(w * linear + (1.0 - w)));
    }
    return tables;
}

FilterTables stimulusTables(int stimulusLevel) {
    FilterTables tables = filterRule(stimulusLevel);
    for (const StoredEntry& entry : kStoredEntries) {
        if (entry.stimulusLevel == stimulusLevel) {
            tables.redBlue[static_cast<std::size_t>(entry.u)] = entry.stored;
        }
    }
    return tables;
}

Picture applyFilter(const Picture& unfiltered, const FilterTables& tables) {
    Picture filtered;
    for (std::size_t i = 0; i < unfiltered.rgb.size(); i += 3) {
        filtered.rgb[i] = tables.redBlue[unfiltered.rgb[i]];
        filtered.rgb[i + 1] = tables.green[unfiltered.rgb[i + 1]];
        filtered.rgb[i + 2] = tables.redBlue[unfiltered.rgb[i + 2]];
    }
    return filtered;
}

} // namespace stimuli
