#pragma once
// The window's stored size is that of the whole window, frame and title bar included; the client
// area is what the platform's frame leaves of it. Where the frame is known only once the window is
// on screen, the client gives way by the frame's size, once.

#include "window/controls.h"

namespace window {

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// The client size that makes the whole window the stored size, given what the platform reports
// for the whole window and its client now; `scale` is the window's scale (1 at 96 dpi).
constexpr Size clientForWholeWindow(Size whole, Size client, double scale = 1.0) {
    const int width = int(kWindowWidth * scale + 0.5);
    const int height = int(kWindowHeight * scale + 0.5);
    return {width - (whole.width - client.width), height - (whole.height - client.height)};
}

// The extent scroll bars keep in reach: right and bottom edges of the controls that are shown.
// A horizontal bar while the client is narrower, a vertical one while it is lower.
struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    bool operator==(const ScrollBars&) const = default;
};
// `client` is the client area without bars; a bar takes `bar` pixels from the other direction,
// which may bring the second bar too.
constexpr ScrollBars scrollBarsFor(Size client, Size extent, int bar) {
    ScrollBars bars{client.width < extent.width, client.height < extent.height};
    bars.vertical = bars.vertical || (bars.horizontal && client.height - bar < extent.height);
    bars.horizontal = bars.horizontal || (bars.vertical && client.width - bar < extent.width);
    return bars;
}

} // namespace window
