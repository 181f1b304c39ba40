#pragma once
// The window model's keys as Qt's, for tests that send them to the Qt window.

#include <Qt>

#include "window/key_stroke.h"

namespace qt_keys {

inline Qt::Key qtKey(window::Key key, window::Modifiers modifiers = window::NoModifier, bool keypad = false) {
    using window::Key;
    if (key >= Key::A && key <= Key::Z) {
        return Qt::Key(Qt::Key_A + (int(key) - int(Key::A)));
    }
    switch (key) {
    case Key::Tab: return modifiers & window::Shift ? Qt::Key_Backtab : Qt::Key_Tab; // Qt's Shift+Tab
    case Key::Enter: return keypad ? Qt::Key_Enter : Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Insert: return Qt::Key_Insert;
    case Key::F2: return Qt::Key_F2;
    case Key::F4: return Qt::Key_F4;
    default: return Qt::Key_unknown;
    }
}

inline Qt::KeyboardModifiers qtModifiers(window::Modifiers modifiers, bool keypad = false) {
    Qt::KeyboardModifiers m = keypad ? Qt::KeypadModifier : Qt::NoModifier;
    m.setFlag(Qt::ShiftModifier, (modifiers & window::Shift) != 0);
    m.setFlag(Qt::ControlModifier, (modifiers & window::Ctrl) != 0);
    m.setFlag(Qt::AltModifier, (modifiers & window::Alt) != 0);
    return m;
}

} // namespace qt_keys
