#include "user_event.h"

#include <QStringList>
#include <array>

namespace model {
namespace {

struct NamedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Shift+Tab comes from the platform as Backtab with Shift held.
const std::array<NamedKey, 18> kNamedKeys{{
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Up, Qt::ShiftModifier, "Shift+Up"},
    {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"},
    {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
}};

const QString kClick = QStringLiteral("click@");
const QString kShiftClick = QStringLiteral("Shift+click@");
const QString kAlt = QStringLiteral("Alt+");

// Printable as itself when it stands out in a list; otherwise as U+XXXX.
bool printsAsItself(char16_t unit) {
    const QChar c(unit);
    return c.isPrint() && !c.isSpace() && !c.isMark();
}

std::optional<QPoint> pointFromText(QStringView text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0) {
        return std::nullopt;
    }
    bool xOk = false;
    bool yOk = false;
    const int x = text.left(comma).toInt(&xOk);
    const int y = text.mid(comma + 1).toInt(&yOk);
    if (!xOk || !yOk) {
        return std::nullopt;
    }
    return QPoint(x, y);
}

} // namespace

UserEvent typed(char16_t unit) { return {EventKind::Type, unit, Qt::Key_unknown, {}, {}}; }
UserEvent pressed(Qt::Key key, Qt::KeyboardModifiers modifiers) { return {EventKind::Key, 0, key, modifiers, {}}; }
UserEvent spaceDown() { return {EventKind::SpaceDown, 0, Qt::Key_Space, {}, {}}; }
UserEvent spaceRepeat() { return {EventKind::SpaceDown, 0, Qt::Key_Space, {}, {}, true}; }
UserEvent enterRepeat() { return {EventKind::Key, 0, Qt::Key_Return, {}, {}, true}; }
UserEvent spaceUp() { return {EventKind::SpaceUp, 0, Qt::Key_Space, {}, {}}; }
UserEvent clickAt(QPoint at, Qt::KeyboardModifiers modifiers) { return {EventKind::Click, 0, Qt::Key_unknown, modifiers, at}; }

QString toText(const UserEvent& event) {
    switch (event.kind) {
    case EventKind::Type:
        return printsAsItself(event.unit) ? QString(QChar(event.unit))
                                          : QStringLiteral("U+%1").arg(int(event.unit), 4, 16, QLatin1Char('0')).toUpper();
    case EventKind::Key:
        if (event.repeat && event.key == Qt::Key_Return && event.modifiers == Qt::NoModifier) {
            return QStringLiteral("Enter-repeat");
        }
        for (const NamedKey& named : kNamedKeys) {
            if (named.key == event.key && named.modifiers == event.modifiers) {
                return QString::fromLatin1(named.name);
            }
        }
        if (event.modifiers == Qt::AltModifier && event.key >= Qt::Key_A && event.key <= Qt::Key_Z) {
            return kAlt + QChar(char16_t(event.key));
        }
        return QStringLiteral("key%1/%2").arg(int(event.key)).arg(int(event.modifiers));
    case EventKind::SpaceDown: return event.repeat ? QStringLiteral("Space-repeat") : QStringLiteral("Space-down");
    case EventKind::SpaceUp: return QStringLiteral("Space-up");
    case EventKind::Click:
        return (event.modifiers & Qt::ShiftModifier ? kShiftClick : kClick) +
               QStringLiteral("%1,%2").arg(event.at.x()).arg(event.at.y());
    }
    return {};
}

QString toText(std::span<const UserEvent> events) {
    QStringList tokens;
    for (const UserEvent& e : events) {
        tokens.append(toText(e));
    }
    return tokens.join(u' ');
}

std::optional<UserEvent> eventFromText(QStringView token) {
    if (token == u"Space-down") {
        return spaceDown();
    }
    if (token == u"Space-up") {
        return spaceUp();
    }
    if (token == u"Space-repeat") {
        return spaceRepeat();
    }
    if (token == u"Enter-repeat") {
        return enterRepeat();
    }
    for (const NamedKey& named : kNamedKeys) {
        if (token == QLatin1String(named.name)) {
            return pressed(named.key, named.modifiers);
        }
    }
    for (const auto& [prefix, modifiers] : {std::pair{kClick, Qt::KeyboardModifiers()},
                                            std::pair{kShiftClick, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        if (token.startsWith(prefix)) {
            const std::optional<QPoint> at = pointFromText(token.mid(prefix.size()));
            return at ? std::optional(clickAt(*at, modifiers)) : std::nullopt;
        }
    }
    if (token.size() == kAlt.size() + 1 && token.startsWith(kAlt)) {
        const QChar letter = token.back().toUpper();
        if (letter >= u'A' && letter <= u'Z') {
            return pressed(Qt::Key(letter.unicode()), Qt::AltModifier);
        }
        return std::nullopt;
    }
    if (token.size() == 6 && token.startsWith(u"U+")) {
        bool ok = false;
        const uint unit = token.mid(2).toUInt(&ok, 16);
        return ok ? std::optional(typed(char16_t(unit))) : std::nullopt;
    }
    if (token.size() == 1) {
        return typed(token.front().unicode());
    }
    return std::nullopt;
}

std::optional<std::vector<UserEvent>> eventsFromText(QStringView text) {
    std::vector<UserEvent> events;
    for (QStringView token : text.split(u' ', Qt::SkipEmptyParts)) {
        std::optional<UserEvent> e = eventFromText(token);
        if (!e) {
            return std::nullopt;
        }
        events.push_back(*e);
    }
    return events;
}

} // namespace model
