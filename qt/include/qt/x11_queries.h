#pragma once
// What the Qt window asks the X server itself, where Qt does not say: whether a key is still held
// (an auto-repeat's release looks like a real one when the key press that follows it has not
// arrived yet), and a window manager's frame before the window is first mapped. Elsewhere (no X
// server, or Wayland) neither is known, and the callers do without.

#include <QMargins>
#include <optional>

class QWidget;

namespace qt {

// Whether the X server holds the key of this native key code down right now; false where there
// is no X server.
bool keyHeldOnServer(quint32 nativeKeyCode);

// The frame the window manager will put around the window, asked for before the window is
// mapped (the window manager's answer to a frame-extents request); none where there is no window
// manager that answers within a short wait.
std::optional<QMargins> frameExtentsBeforeMap(QWidget& window);

} // namespace qt
