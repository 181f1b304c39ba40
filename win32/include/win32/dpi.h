#pragma once
// Screens denser than 96 dpi. Where Windows offers it the program declares itself aware of each
// monitor's resolution, so Windows never stretches the window's bitmap and so the stimulus stays
// one picture pixel per screen pixel; the rest of the window scales itself.

#include <windows.h>

namespace win32 {

// Per-monitor aware (v2, else v1, else system aware), as far as this Windows offers; the functions
// are looked up, and their absence is normal.
void declareDpiAwareness();

// The resolution the window is shown at.
int dpiOf(HWND window);

} // namespace win32
