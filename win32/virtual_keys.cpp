#include "win32/virtual_keys.h"

#include <array>

namespace win32 {
namespace {

struct KeyName {
    WPARAM virtualKey;
    window::Key key;
};

constexpr std::array<KeyName, 16> kKeyNames{{
    {VK_TAB, window::Key::Tab},       {VK_RETURN, window::Key::Enter},    {VK_ESCAPE, window::Key::Escape},
    {VK_SPACE, window::Key::Space},   {VK_LEFT, window::Key::Left},       {VK_RIGHT, window::Key::Right},
    {VK_UP, window::Key::Up},         {VK_DOWN, window::Key::Down},       {VK_HOME, window::Key::Home},
    {VK_END, window::Key::End},       {VK_PRIOR, window::Key::PageUp},    {VK_NEXT, window::Key::PageDown},
    {VK_INSERT, window::Key::Insert}, {VK_F2, window::Key::F2},           {VK_F4, window::Key::F4},
    {VK_SEPARATOR, window::Key::Enter},
}};

} // namespace

window::Key keyForVirtualKey(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return window::letterKey(char(virtualKey));
    }
    for (const KeyName& name : kKeyNames) {
        if (name.virtualKey == virtualKey) {
            return name.key;
        }
    }
    return window::Key::Other;
}

window::Modifiers heldModifiers() {
    window::Modifiers held = window::NoModifier;
    if (GetKeyState(VK_SHIFT) < 0) {
        held |= window::Shift;
    }
    if (GetKeyState(VK_CONTROL) < 0) {
        held |= window::Ctrl;
    }
    if (GetKeyState(VK_MENU) < 0) {
        held |= window::Alt;
    }
    return held;
}

} // namespace win32
