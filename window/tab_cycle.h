#pragma once
// The Tab cycle: the controls that are tab stops, in tab order, and where the focus goes next.

#include <functional>
#include <span>
#include <string_view>

namespace window {

// Every tab stop of the control table in tab order, whether shown or not.
std::span<const std::string_view> tabStops();

// The tab stop after (or before) `focused` among those `available` accepts, wrapping; from a
// control outside the cycle the first (or last) one. Empty when none is available.
std::string_view nextInTabOrder(std::string_view focused, bool forward,
                                const std::function<bool(std::string_view)>& available);

} // namespace window
