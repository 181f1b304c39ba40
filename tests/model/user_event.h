#pragma once
// One thing a user does to the window: types a character, presses a key, holds or lets go of
// Space, or clicks at a point. Each has a short text form ("y", "Shift+Tab", "Space-down",
// "Enter-repeat", "click@60,960") so that a failing run prints as a list that can be pasted back as a case.

#include <QPoint>
#include <QString>
#include <QStringView>
#include <Qt>
#include <optional>
#include <span>
#include <vector>

namespace model {

enum class EventKind {
    Type,      // a character typed without Alt or Ctrl
    Key,       // a key that types nothing the handlers see, or Alt with a letter
    SpaceDown,
    SpaceUp,
    Click,     // left button, in window coordinates
};

struct UserEvent {
    EventKind kind = EventKind::Type;
    char16_t unit = 0;                 // Type
    Qt::Key key = Qt::Key_unknown;     // Key
    Qt::KeyboardModifiers modifiers;   // Key, Click
    QPoint at;                         // Click
    bool repeat = false;               // Key, SpaceDown: a key held down repeating
};

UserEvent typed(char16_t unit);
UserEvent pressed(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
UserEvent spaceDown();
UserEvent spaceRepeat();
UserEvent enterRepeat();
UserEvent spaceUp();
UserEvent clickAt(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

QString toText(const UserEvent& event);
QString toText(std::span<const UserEvent> events); // tokens separated by one space
std::optional<UserEvent> eventFromText(QStringView token);
// nullopt names no event; the tokens of a well-formed list are separated by spaces.
std::optional<std::vector<UserEvent>> eventsFromText(QStringView text);

} // namespace model
