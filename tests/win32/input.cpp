#include "input.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "win32/message_loop.h"

namespace win32::testing {
namespace {

struct KeyCode {
    window::Key key;
    WORD virtualKey;
    bool extended;
};

constexpr std::array<KeyCode, 17> kKeyCodes{{
    {window::Key::Tab, VK_TAB, false},      {window::Key::Enter, VK_RETURN, false},
    {window::Key::Escape, VK_ESCAPE, false}, {window::Key::Space, VK_SPACE, false},
    {window::Key::Left, VK_LEFT, true},     {window::Key::Right, VK_RIGHT, true},
    {window::Key::Up, VK_UP, true},         {window::Key::Down, VK_DOWN, true},
    {window::Key::Home, VK_HOME, true},     {window::Key::End, VK_END, true},
    {window::Key::PageUp, VK_PRIOR, true},  {window::Key::PageDown, VK_NEXT, true},
    {window::Key::Insert, VK_INSERT, true}, {window::Key::F2, VK_F2, false},
    {window::Key::F4, VK_F4, false},        {window::Key::Other, VK_F9, false},
    {window::Key::Other, 0, false},
}};

KeyCode codeFor(window::Key key) {
    if (key >= window::Key::A && key <= window::Key::Z) {
        return {key, WORD(key), false};
    }
    for (const KeyCode& code : kKeyCodes) {
        if (code.key == key) {
            return code;
        }
    }
    return {key, VK_F9, false};
}

INPUT keyInput(WORD virtualKey, bool up, bool extended) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = WORD(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

void withModifiers(window::Modifiers modifiers, std::vector<INPUT>& inner, std::vector<INPUT>& out) {
    constexpr std::array<std::pair<window::Modifier, WORD>, 3> kModifierKeys{
        {{window::Shift, VK_SHIFT}, {window::Ctrl, VK_CONTROL}, {window::Alt, VK_MENU}}};
    for (const auto& [modifier, key] : kModifierKeys) {
        if (modifiers & modifier) {
            out.push_back(keyInput(key, false, false));
        }
    }
    out.insert(out.end(), inner.begin(), inner.end());
    for (const auto& [modifier, key] : kModifierKeys) {
        if (modifiers & modifier) {
            out.push_back(keyInput(key, true, false));
        }
    }
}

std::optional<int> quitSeen;

// One input at a time, each handled before the next, as a hand on the keyboard makes them.
void send(TForm1& form, std::vector<INPUT> inputs) {
    for (INPUT& input : inputs) {
        SendInput(1, &input, sizeof(INPUT));
        settle(form);
        // A modifier must be held when what it modifies comes; should the window system have let
        // it up on its own (see clickAt), it goes down again.
        const WORD key = input.type == INPUT_KEYBOARD ? input.ki.wVk : 0;
        const bool modifierDown = (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) &&
                                  (input.ki.dwFlags & KEYEVENTF_KEYUP) == 0;
        for (int again = 0; modifierDown && GetAsyncKeyState(key) >= 0 && again < 3; ++again) {
            SendInput(1, &input, sizeof(INPUT));
            settle(form);
        }
    }
}

} // namespace

void settle(TForm1& form) {
    // Input reaches the queue through the window system; a quiet moment means all of it is in.
    for (int quiet = 0; quiet < 2;) {
        if (GetQueueStatus(QS_ALLINPUT) != 0) {
            if (const std::optional<int> quit = processPending(form)) {
                quitSeen = quit;
            }
            quiet = 0;
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
            ++quiet;
        }
    }
}

bool activate(TForm1& form) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (GetForegroundWindow() == form.handle() && GetActiveWindow() == form.handle()) {
            settle(form);
            return true;
        }
        SetForegroundWindow(form.handle());
        SetActiveWindow(form.handle());
        settle(form);
    }
    return false;
}

void pressKey(TForm1& form, window::Key key, window::Modifiers modifiers, bool keypad, bool release) {
    const KeyCode code = codeFor(key);
    const bool extended = code.extended || (keypad && key == window::Key::Enter);
    std::vector<INPUT> inner{keyInput(code.virtualKey, false, extended)};
    if (release) {
        inner.push_back(keyInput(code.virtualKey, true, extended));
    }
    std::vector<INPUT> all;
    withModifiers(modifiers, inner, all);
    send(form, all);
}

void releaseKey(TForm1& form, window::Key key) {
    const KeyCode code = codeFor(key);
    send(form, {keyInput(code.virtualKey, true, code.extended)});
}

void typeUnit(TForm1& form, char16_t unit) {
    if (unit >= u'a' && unit <= u'z') {
        pressKey(form, window::letterKey(char(unit - u'a' + 'A')));
        return;
    }
    if (unit >= u'A' && unit <= u'Z') {
        pressKey(form, window::letterKey(char(unit)), window::Shift);
        return;
    }
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = unit;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    send(form, {down, up});
}

void clickAt(TForm1& form, int x, int y, window::Modifiers modifiers) {
    POINT at{form.scale()(x), form.scale()(y)};
    ClientToScreen(form.handle(), &at);
    // Moving the pointer makes the X server report back, and Wine may take the keyboard's state
    // from X on such a report (where no key is down): the reports must be in before a modifier
    // goes down for the click.
    SetCursorPos(at.x, at.y);
    for (int wait = 0; wait < 3; ++wait) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        settle(form);
    }
    INPUT down{};
    down.type = INPUT_MOUSE;
    down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    INPUT up = down;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    std::vector<INPUT> inner{down, up};
    std::vector<INPUT> all;
    withModifiers(modifiers, inner, all);
    send(form, all);
}

std::optional<int> takeQuit() {
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        quitSeen = int(message.wParam);
    }
    return std::exchange(quitSeen, std::nullopt);
}

} // namespace win32::testing
