#include "window/key_actions.h"

namespace window {

KeyAction applyKeyRules(KeyboardTarget& target, const KeyStroke& stroke) {
    const KeyAction action = actionFor(stroke);
    switch (action) {
    case KeyAction::FocusNext: target.moveFocus(true); break;
    case KeyAction::FocusPrevious: target.moveFocus(false); break;
    case KeyAction::ClickFocusedButton: target.clickFocusedButton(); break;
    case KeyAction::MoveInTable: target.moveInTable(stroke.key, stroke.modifiers); break;
    case KeyAction::Close: target.closeByAccessKey(); break;
    case KeyAction::CloseWindow: target.closeWindow(); break;
    case KeyAction::CopyAnswers: target.copyAnswers(); break;
    case KeyAction::Swallow: break;
    case KeyAction::Character:
        for (char16_t unit : typedUnits(stroke)) {
            target.typeCharacter(unit);
        }
        break;
    }
    return action;
}

} // namespace window
