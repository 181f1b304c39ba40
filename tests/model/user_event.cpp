#include "user_event.h"

#include <array>
#include <charconv>
#include <cstdio>

#include "window/utf.h"

namespace model {
namespace {

using window::Key;

struct NamedKey {
    Key key;
    window::Modifiers modifiers;
    const char* name;
};

const std::array<NamedKey, 18> kNamedKeys{{
    {Key::Tab, window::NoModifier, "Tab"},
    {Key::Tab, window::Shift, "Shift+Tab"},
    {Key::Left, window::NoModifier, "Left"},
    {Key::Right, window::NoModifier, "Right"},
    {Key::Up, window::NoModifier, "Up"},
    {Key::Down, window::NoModifier, "Down"},
    {Key::Home, window::NoModifier, "Home"},
    {Key::End, window::NoModifier, "End"},
    {Key::Left, window::Shift, "Shift+Left"},
    {Key::Right, window::Shift, "Shift+Right"},
    {Key::Up, window::Shift, "Shift+Up"},
    {Key::Down, window::Shift, "Shift+Down"},
    {Key::Home, window::Shift, "Shift+Home"},
    {Key::End, window::Shift, "Shift+End"},
    {Key::Enter, window::NoModifier, "Enter"},
    {Key::Enter, window::Shift, "Shift+Enter"},
    {Key::Enter, window::Ctrl, "Ctrl+Enter"},
    {Key::Escape, window::NoModifier, "Escape"},
}};

constexpr std::string_view kClick = "click@";
constexpr std::string_view kShiftClick = "Shift+click@";
constexpr std::string_view kAlt = "Alt+";

// Printable as itself when it stands out in a list; otherwise as U+XXXX.
bool printsAsItself(char16_t u) {
    return (u > 0x20 && u < 0x7F) || (u > 0x3000 && u < 0x3100) || (u >= 0x4E00 && u < 0xA000) ||
           (u > 0xFF00 && u < 0xFF5F);
}

std::optional<int> number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? std::optional(value)
                                                                                       : std::nullopt;
}

std::optional<Point> pointFromText(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> x = number(text.substr(0, comma));
    const std::optional<int> y = number(text.substr(comma + 1));
    return x && y ? std::optional(Point{*x, *y}) : std::nullopt;
}

} // namespace

UserEvent typed(char16_t unit) { return {EventKind::Type, unit, Key::Other, window::NoModifier, {}, false}; }
UserEvent pressed(Key key, window::Modifiers modifiers) { return {EventKind::Key, 0, key, modifiers, {}, false}; }
UserEvent spaceDown() { return {EventKind::SpaceDown, 0, Key::Space, window::NoModifier, {}, false}; }
UserEvent spaceRepeat() { return {EventKind::SpaceDown, 0, Key::Space, window::NoModifier, {}, true}; }
UserEvent enterRepeat() { return {EventKind::Key, 0, Key::Enter, window::NoModifier, {}, true}; }
UserEvent spaceUp() { return {EventKind::SpaceUp, 0, Key::Space, window::NoModifier, {}, false}; }
UserEvent clickAt(Point at, window::Modifiers modifiers) { return {EventKind::Click, 0, Key::Other, modifiers, at, false}; }

std::string toText(const UserEvent& event) {
    switch (event.kind) {
    case EventKind::Type: {
        if (printsAsItself(event.unit)) {
            return window::toUtf8(std::u16string(1, event.unit));
        }
        char code[8];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(event.unit));
        return code;
    }
    case EventKind::Key:
        if (event.repeat && event.key == Key::Enter && event.modifiers == window::NoModifier) {
            return "Enter-repeat";
        }
        for (const NamedKey& named : kNamedKeys) {
            if (named.key == event.key && named.modifiers == event.modifiers) {
                return named.name;
            }
        }
        if (event.modifiers == window::Alt && event.key >= Key::A && event.key <= Key::Z) {
            return std::string(kAlt).append(1, char(event.key));
        }
        return std::string("key").append(std::to_string(int(event.key))).append("/").append(std::to_string(event.modifiers));
    case EventKind::SpaceDown: return event.repeat ? "Space-repeat" : "Space-down";
    case EventKind::SpaceUp: return "Space-up";
    case EventKind::Click:
        return std::string(event.modifiers & window::Shift ? kShiftClick : kClick)
            .append(std::to_string(event.at.x))
            .append(",")
            .append(std::to_string(event.at.y));
    }
    return {};
}

std::string toText(std::span<const UserEvent> events) {
    std::string text;
    for (const UserEvent& e : events) {
        if (!text.empty()) {
            text += ' ';
        }
        text += toText(e);
    }
    return text;
}

std::optional<UserEvent> eventFromText(std::string_view token) {
    if (token == "Space-down") {
        return spaceDown();
    }
    if (token == "Space-up") {
        return spaceUp();
    }
    if (token == "Space-repeat") {
        return spaceRepeat();
    }
    if (token == "Enter-repeat") {
        return enterRepeat();
    }
    for (const NamedKey& named : kNamedKeys) {
        if (token == named.name) {
            return pressed(named.key, named.modifiers);
        }
    }
    for (const auto& [prefix, modifiers] : {std::pair{kClick, window::NoModifier}, std::pair{kShiftClick, window::Shift}}) {
        if (token.starts_with(prefix)) {
            const std::optional<Point> at = pointFromText(token.substr(prefix.size()));
            return at ? std::optional(clickAt(*at, modifiers)) : std::nullopt;
        }
    }
    if (token.size() == kAlt.size() + 1 && token.starts_with(kAlt)) {
        char letter = token.back();
        letter = letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter;
        if (letter >= 'A' && letter <= 'Z') {
            return pressed(window::letterKey(letter), window::Alt);
        }
        return std::nullopt;
    }
    if (token.size() == 6 && token.starts_with("U+")) {
        unsigned unit = 0;
        const auto [end, error] = std::from_chars(token.data() + 2, token.data() + 6, unit, 16);
        return error == std::errc() && end == token.data() + 6 ? std::optional(typed(char16_t(unit))) : std::nullopt;
    }
    const std::u16string units = window::toUtf16(token);
    if (units.size() == 1) {
        return typed(units.front());
    }
    return std::nullopt;
}

std::optional<std::vector<UserEvent>> eventsFromText(std::string_view text) {
    std::vector<UserEvent> events;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view token = text.substr(0, space);
        if (!token.empty()) {
            std::optional<UserEvent> e = eventFromText(token);
            if (!e) {
                return std::nullopt;
            }
            events.push_back(*e);
        }
        text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    }
    return events;
}

} // namespace model
