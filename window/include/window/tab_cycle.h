#pragma once
// The Tab cycle: the controls that are tab stops, in tab order, and where the focus goes next.

#include <functional>
#include <optional>
#include <span>

#include "window/controls.h"

namespace window {

// Every tab stop of the control table in tab order, whether shown or not.
std::span<const Control> tabStops();

// The tab stop after (or before) `focused` among those `available` accepts, wrapping; from no
// control, or one outside the cycle, the first (or last) one. None when none is available.
std::optional<Control> nextInTabOrder(std::optional<Control> focused, bool forward,
                                      const std::function<bool(Control)>& available);

} // namespace window
