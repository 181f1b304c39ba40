#include "keyboard.h"

#include <QApplication>
#include <array>
#include <cctype>
#include <string>

#include "form1.h"

namespace ui {
namespace {

bool held(const KeyStroke& s, Qt::KeyboardModifiers m) { return (s.modifiers & m) != 0; }
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool isAccessKeyC(const KeyStroke& s) {
    return s.text.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0 ||
           (held(s, Qt::AltModifier) && s.key == Qt::Key_C);
}

const std::array<KeyRule, 12> kRules{{
    {"Tab: next control", [](const KeyStroke& s) {
         return s.key == Qt::Key_Tab && !held(s, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
     }, KeyAction::FocusNext},
    {"Shift+Tab: previous control", [](const KeyStroke& s) {
         return (s.key == Qt::Key_Backtab || (s.key == Qt::Key_Tab && held(s, Qt::ShiftModifier))) &&
                !held(s, Qt::ControlModifier | Qt::AltModifier);
     }, KeyAction::FocusPrevious},
    {"Right or Down on a button: next control", [](const KeyStroke& s) {
         return s.buttonFocused && (s.key == Qt::Key_Right || s.key == Qt::Key_Down) && !held(s, Qt::AltModifier);
     }, KeyAction::FocusNext},
    {"Left or Up on a button: previous control", [](const KeyStroke& s) {
         return s.buttonFocused && (s.key == Qt::Key_Left || s.key == Qt::Key_Up) && !held(s, Qt::AltModifier);
     }, KeyAction::FocusPrevious},
    {"Enter alone: clicks the focused button, again at every repeat", [](const KeyStroke& s) {
         return isEnter(s.key) && !held(s, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
     }, KeyAction::ClickFocusedButton},
    {"Escape: nothing, no button cancels", [](const KeyStroke& s) { return s.key == Qt::Key_Escape; },
     KeyAction::Swallow},
    {"c, C or Alt+C: the close button's access key", [](const KeyStroke& s) {
         return isAccessKeyC(s) && !held(s, Qt::ControlModifier);
     }, KeyAction::Close},
    {"Alt with anything else: nothing", [](const KeyStroke& s) {
         return held(s, Qt::AltModifier) && !held(s, Qt::ControlModifier);
     }, KeyAction::Swallow},
    {"Ctrl+C: copy the answers", [](const KeyStroke& s) {
         return s.key == Qt::Key_C && held(s, Qt::ControlModifier) && !held(s, Qt::AltModifier | Qt::ShiftModifier);
     }, KeyAction::CopyAnswers},
    {"Ctrl+Insert: copy the answers", [](const KeyStroke& s) {
         return s.key == Qt::Key_Insert && held(s, Qt::ControlModifier) &&
                !held(s, Qt::AltModifier | Qt::ShiftModifier);
     }, KeyAction::CopyAnswers},
    {"Enter with a modifier: nothing", [](const KeyStroke& s) { return isEnter(s.key); }, KeyAction::Swallow},
    {"Tab with Ctrl or Alt: nothing", [](const KeyStroke& s) {
         return s.key == Qt::Key_Tab || s.key == Qt::Key_Backtab;
     }, KeyAction::Swallow},
}};

} // namespace

// The UTF-16 code units a key types. Ctrl with a letter types its control character, as the
// keyboard of the home platform does, so Ctrl+Y is never an answer whatever the platform reports.
std::u16string typedUnits(const QKeyEvent& event) {
    const QString text = event.text();
    const bool ctrlOnly = (event.modifiers() & Qt::ControlModifier) && !(event.modifiers() & Qt::AltModifier);
    if (ctrlOnly && text.size() == 1 && text[0].toLatin1() != 0 && std::isalpha(text[0].toLatin1())) {
        return std::u16string(1, char16_t(text[0].toUpper().unicode() - u'A' + 1));
    }
    return text.toStdU16String();
}

std::span<const KeyRule> keyRules() { return kRules; }

KeyAction actionFor(const KeyStroke& stroke) {
    for (const KeyRule& rule : kRules) {
        if (rule.applies(stroke)) {
            return rule.action;
        }
    }
    return KeyAction::Character;
}

KeyboardRouter::KeyboardRouter(TForm1& form) : QObject(&form), form_(form) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardRouter::isFirstHop(QObject* watched) const {
    if (!watched->isWidgetType()) {
        return false; // the platform window object sees the key once more under some platforms
    }
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr || first->window() != &form_) {
        first = &form_;
    }
    return watched == first && static_cast<QWidget*>(watched)->window() == &form_;
}

bool KeyboardRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) {
        return false;
    }
    if (!isFirstHop(watched)) {
        // A key the focused control left alone goes no further: the scroll area and the window
        // itself must not act on it (no scrolling by Page Down, no focus moves of their own).
        return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == &form_ &&
               type != QEvent::ShortcutOverride;
    }
    if (type == QEvent::KeyRelease) {
        return false; // a button pressed by Space clicks on release
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // Every key is this window's own: no platform shortcut or mnemonic fires, so the close
        // button's access key acts at once instead of through a delayed animated click.
        key->accept();
        return true;
    }
    const KeyStroke stroke{key->key(), key->modifiers(), key->text(), form_.buttonHasFocus()};
    return apply(actionFor(stroke), *key);
}

// True when the key stops here; false lets it go on to the focused control.
bool KeyboardRouter::apply(KeyAction action, const QKeyEvent& event) {
    switch (action) {
    case KeyAction::FocusNext: form_.moveFocus(true); return true;
    case KeyAction::FocusPrevious: form_.moveFocus(false); return true;
    case KeyAction::ClickFocusedButton: form_.clickFocusedButton(); return true;
    case KeyAction::Close: form_.closeByAccessKey(); return true;
    case KeyAction::CopyAnswers: form_.copyAnswers(); return true;
    case KeyAction::Swallow: return true;
    case KeyAction::Character:
        for (char16_t unit : typedUnits(event)) {
            form_.typeCharacter(unit);
        }
        return false;
    }
    return false;
}

} // namespace ui
