#pragma once
// How the starting process asked the window to show itself (on Windows a shortcut's Run setting):
// maximised, minimised without being activated, or normal. Elsewhere always normal.

namespace app {

enum class ShowRequest { Normal, Maximized, MinimizedWithoutActivation };

ShowRequest requestedShow();

} // namespace app
