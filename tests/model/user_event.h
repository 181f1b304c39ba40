#pragma once
// One thing a user does to the window: types a character, presses a key, holds or lets go of
// Space, or clicks at a point. Each has a short text form ("y", "Shift+Tab", "Space-down",
// "Enter-repeat", "click@60,960") so that a failing run prints as a list that can be pasted back
// as a case. No toolkit here: each window's driver turns these into its own input.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/key_stroke.h"

namespace model {

enum class EventKind {
    Type,      // a character typed without Alt or Ctrl
    Key,       // a key that types nothing the handlers see, or Alt with a letter
    SpaceDown,
    SpaceUp,
    Click,     // left button, in window client coordinates
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct UserEvent {
    EventKind kind = EventKind::Type;
    char16_t unit = 0;                                // Type
    window::Key key = window::Key::Other;             // Key
    window::Modifiers modifiers = window::NoModifier; // Key, Click
    Point at;                                         // Click
    bool repeat = false;                              // Key, SpaceDown: a key held down repeating
};

UserEvent typed(char16_t unit);
UserEvent pressed(window::Key key, window::Modifiers modifiers = window::NoModifier);
UserEvent spaceDown();
UserEvent spaceRepeat();
UserEvent enterRepeat();
UserEvent spaceUp();
UserEvent clickAt(Point at, window::Modifiers modifiers = window::NoModifier);

// UTF-8.
std::string toText(const UserEvent& event);
std::string toText(std::span<const UserEvent> events); // tokens separated by one space
std::optional<UserEvent> eventFromText(std::string_view token);
// nullopt names no event; the tokens of a well-formed list are separated by spaces.
std::optional<std::vector<UserEvent>> eventsFromText(std::string_view text);

} // namespace model
