#pragma once
// Windows' key messages in the window model's terms.

#include <windows.h>

#include "window/key_stroke.h"

namespace win32 {

window::Key keyForVirtualKey(WPARAM virtualKey);
// The modifiers held as of the message being handled.
window::Modifiers heldModifiers();

} // namespace win32
