#pragma once
// The window's keyboard rules: what a key press does, whatever control has the focus.

#include <QKeyEvent>
#include <QObject>
#include <QString>

#include <span>
#include <string>

namespace ui {

class TForm1;

struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool buttonFocused; // a button, not the response table, has the focus
};

enum class KeyAction {
    FocusNext,          // next control in tab order that is shown, wrapping
    FocusPrevious,
    ClickFocusedButton, // nothing when the table has the focus
    Close,              // the close button's access key
    CopyAnswers,        // the table's two rows to the clipboard
    Swallow,            // nothing at all
    Character,          // to the key handler, then on to the focused control
};

struct KeyRule {
    const char* what;
    bool (*applies)(const KeyStroke&);
    KeyAction action;
};

// In order; the first rule that applies decides. A key no rule takes is a typed character.
std::span<const KeyRule> keyRules();
KeyAction actionFor(const KeyStroke& stroke);
// What a key of the Character action hands the key handler, one UTF-16 code unit at a time.
std::u16string typedUnits(const QKeyEvent& event);

// Applies the rules to every key press that reaches the window, once per keystroke: at its first
// hop, the focused control (or the window while none has the focus), before that control.
class KeyboardRouter final : public QObject {
public:
    explicit KeyboardRouter(TForm1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFirstHop(QObject* watched) const;
    bool apply(KeyAction action, const QKeyEvent& event);

    TForm1& form_;
};

} // namespace ui
