#pragma once
// Where the window's display and start button lie, from the window's own control table, so the
// floor window and the drivers agree with the program.

#include <string_view>

#include "window/controls.h"

namespace bench {

constexpr const window::ControlSpec& controlSpec(std::string_view name) {
    for (const window::ControlSpec& entry : window::kControls) {
        if (entry.name == name) {
            return entry;
        }
    }
    return window::kControls[0];
}

inline constexpr const window::ControlSpec& kDisplay = controlSpec("ImageV");
inline constexpr const window::ControlSpec& kStartButton = controlSpec("BitBtn2");
static_assert(kDisplay.name == "ImageV" && kStartButton.name == "BitBtn2");

} // namespace bench

namespace bench {

// What the floor window paints: a first picture, and a second one it swaps in on a key or click.
inline constexpr unsigned kFloorFirstColour = 0xFF4A8C2Bu;
inline constexpr unsigned kFloorSecondColour = 0xFFB0306Au;

} // namespace bench
