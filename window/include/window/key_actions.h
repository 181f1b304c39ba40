#pragma once
// What the keyboard rules' actions do, written once for both windows: each window offers these
// few operations and the action is carried out through them.

#include "window/keyboard_rules.h"

namespace window {

class KeyboardTarget {
public:
    virtual FocusKind focusKind() const = 0;
    virtual void moveFocus(bool forward) = 0;
    virtual void clickFocusedButton() = 0;
    virtual void moveInTable(Key key, Modifiers modifiers) = 0;
    virtual void closeByAccessKey() = 0; // clicks the close button
    virtual void closeWindow() = 0;      // the window's own close command
    virtual void copyAnswers() = 0;
    virtual void typeCharacter(char16_t unit) = 0; // to the key handler

protected:
    ~KeyboardTarget() = default;
};

// Carries out the action the rules give the stroke. Returns that action: for Character the key
// goes on to the focused control afterwards, for every other one it stops here.
KeyAction applyKeyRules(KeyboardTarget& target, const KeyStroke& stroke);

} // namespace window
