#pragma once
// Where the window's display and start button lie, from the window's own control table, so the
// floor window and the drivers agree with the program.

#include "window/controls.h"

namespace bench {

inline constexpr const window::ControlEntry& kDisplay = window::entryOf(window::Control::ImageV);
inline constexpr const window::ControlEntry& kStartButton = window::entryOf(window::Control::BitBtn2);

} // namespace bench

namespace bench {

// What the floor window paints: a first picture, and a second one it swaps in on a key or click.
inline constexpr unsigned kFloorFirstColour = 0xFF4A8C2Bu;
inline constexpr unsigned kFloorSecondColour = 0xFFB0306Au;

} // namespace bench
