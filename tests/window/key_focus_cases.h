#pragma once
// The keyboard rules on a real window: each key on each control that can have the focus, before
// the first set and once a set is finished. Each window's tests send these its own way.

#include <ostream>

#include "window/key_stroke.h"

namespace window::cases {

enum class SetState { Before, Finished };

struct KeyFocusCase {
    const char* what;
    SetState state;
    const char* focus; // control focused before the key
    Key key;
    Modifiers modifiers;
    const char* focusAfter; // nullptr when the window closed
    int counterAfter;
    bool keypad = false;
    int gridColumnAfter = 1; // the table's current column
};
inline void PrintTo(const KeyFocusCase& c, std::ostream* out) { *out << c.what; }

inline constexpr SetState B = SetState::Before;
inline constexpr SetState F = SetState::Finished;

inline constexpr KeyFocusCase kKeyFocusCases[] = {
    // Tab order BitBtn1, BitBtn2, StringGrid1, BitBtn3 while shown; Button1 never.
    {"Tab from BitBtn1", B, "BitBtn1", Key::Tab, NoModifier, "BitBtn2", 0},
    {"Tab from BitBtn2", B, "BitBtn2", Key::Tab, NoModifier, "StringGrid1", 0},
    {"Tab from the table wraps, BitBtn3 hidden", B, "StringGrid1", Key::Tab, NoModifier, "BitBtn1", 0},
    {"Tab from the table reaches BitBtn3", F, "StringGrid1", Key::Tab, NoModifier, "BitBtn3", 14},
    {"Tab from BitBtn3 wraps", F, "BitBtn3", Key::Tab, NoModifier, "BitBtn1", 14},
    {"Tab from BitBtn1 reaches the covered BitBtn2", F, "BitBtn1", Key::Tab, NoModifier, "BitBtn2", 14},
    {"Shift+Tab from BitBtn1 wraps", B, "BitBtn1", Key::Tab, Shift, "StringGrid1", 0},
    {"Shift+Tab from BitBtn1 wraps to BitBtn3", F, "BitBtn1", Key::Tab, Shift, "BitBtn3", 14},
    {"Shift+Tab from the table", B, "StringGrid1", Key::Tab, Shift, "BitBtn2", 0},
    {"Ctrl+Tab does nothing", B, "BitBtn2", Key::Tab, Ctrl, "BitBtn2", 0},
    // Arrows on a button move the focus; in the table they move its current cell.
    {"Right on BitBtn1", B, "BitBtn1", Key::Right, NoModifier, "BitBtn2", 0},
    {"Down on BitBtn2", B, "BitBtn2", Key::Down, NoModifier, "StringGrid1", 0},
    {"Left on BitBtn2", B, "BitBtn2", Key::Left, NoModifier, "BitBtn1", 0},
    {"Up on BitBtn1 wraps", B, "BitBtn1", Key::Up, NoModifier, "StringGrid1", 0},
    {"Right on BitBtn3 wraps", F, "BitBtn3", Key::Right, NoModifier, "BitBtn1", 14},
    {"Right in the table", B, "StringGrid1", Key::Right, NoModifier, "StringGrid1", 0, false, 2},
    {"Left in the table stops at column 1", B, "StringGrid1", Key::Left, NoModifier, "StringGrid1", 0, false, 1},
    {"Down in the table has nowhere to go", B, "StringGrid1", Key::Down, NoModifier, "StringGrid1", 0, false, 1},
    {"End in the table", B, "StringGrid1", Key::End, NoModifier, "StringGrid1", 0, false, 13},
    {"Home on a button does nothing", B, "BitBtn2", Key::Home, NoModifier, "BitBtn2", 0},
    {"Page Down does nothing", B, "BitBtn2", Key::PageDown, NoModifier, "BitBtn2", 0},
    // Enter alone clicks the focused button; the table and modifiers make it nothing.
    {"Enter on BitBtn2 starts the set", B, "BitBtn2", Key::Enter, NoModifier, "BitBtn2", 1},
    {"keypad Enter on BitBtn2", B, "BitBtn2", Key::Enter, NoModifier, "BitBtn2", 1, true},
    {"Shift+Enter does nothing", B, "BitBtn2", Key::Enter, Shift, "BitBtn2", 0},
    {"Ctrl+Enter does nothing", B, "BitBtn2", Key::Enter, Ctrl, "BitBtn2", 0},
    {"Enter in the table does nothing", B, "StringGrid1", Key::Enter, NoModifier, "StringGrid1", 0},
    {"Enter on the covered BitBtn2 restores the finish", F, "BitBtn2", Key::Enter, NoModifier, "BitBtn3", 15},
    {"Enter on BitBtn3 starts the next set", F, "BitBtn3", Key::Enter, NoModifier, "BitBtn2", 1},
    {"Enter on BitBtn1 closes", B, "BitBtn1", Key::Enter, NoModifier, nullptr, 0},
    // Space pushes the focused button and clicks it on release.
    {"Space on BitBtn2", B, "BitBtn2", Key::Space, NoModifier, "BitBtn2", 1},
    {"Space on BitBtn3", F, "BitBtn3", Key::Space, NoModifier, "BitBtn2", 1},
    {"Space on BitBtn1 closes", B, "BitBtn1", Key::Space, NoModifier, nullptr, 0},
    {"Space in the table does nothing", B, "StringGrid1", Key::Space, NoModifier, "StringGrid1", 0},
    // Escape: nothing anywhere.
    {"Escape on BitBtn2", B, "BitBtn2", Key::Escape, NoModifier, "BitBtn2", 0},
    {"Escape on BitBtn3", F, "BitBtn3", Key::Escape, NoModifier, "BitBtn3", 14},
    {"Escape in the table", B, "StringGrid1", Key::Escape, NoModifier, "StringGrid1", 0},
    // The access key closes from any focus; Alt with anything else does nothing.
    {"c on BitBtn2", B, "BitBtn2", Key::C, NoModifier, nullptr, 0},
    {"C in the table", B, "StringGrid1", Key::C, Shift, nullptr, 0},
    {"Alt+C on BitBtn3", F, "BitBtn3", Key::C, Alt, nullptr, 14},
    {"Alt+Y does nothing", B, "BitBtn2", Key::Y, Alt, "BitBtn2", 0},
    {"Alt+N does nothing", B, "StringGrid1", Key::N, Alt, "StringGrid1", 0},
    {"Ctrl+Y is no answer", B, "BitBtn2", Key::Y, Ctrl, "BitBtn2", 0},
    {"Ctrl+C copies and does not close", B, "BitBtn2", Key::C, Ctrl, "BitBtn2", 0},
    // Answers reach the key handler whatever has the focus.
    {"y on BitBtn1", B, "BitBtn1", Key::Y, NoModifier, "BitBtn1", 1},
    {"N in the table", B, "StringGrid1", Key::N, Shift, "StringGrid1", 1},
    {"y after the finish does nothing", F, "BitBtn3", Key::Y, NoModifier, "BitBtn3", 14},
    {"x does nothing", B, "BitBtn2", Key::X, NoModifier, "BitBtn2", 0},
};

} // namespace window::cases
