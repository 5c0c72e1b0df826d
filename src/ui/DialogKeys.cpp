/*
 * Maps Enter and Escape in a dialog onto its buttons. A button is pressed only when it belongs to
 * that dialog's window, is visible to it and is enabled.
 */
#include "ui/DialogKeys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

namespace orv::ui {
namespace {

bool CanPress(const QDialog& dialog, const QPushButton* button) {
  return button && button->window() == &dialog && button->isVisibleTo(&dialog) && button->isEnabled();
}

}  // namespace

bool HandleDialogKey(QDialog& dialog, QKeyEvent& event, QPushButton* defaultButton, QPushButton* cancelButton) {
  // The keypad flag is dropped so keypad Enter counts as plain Enter; any other modifier leaves
  // the key to the caller.
  const auto mods = event.modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier) return false;
  switch (event.key()) {
    case Qt::Key_Escape:
      if (CanPress(dialog, cancelButton)) cancelButton->click();
      // Escape is reported as handled even when no cancel button can be pressed, so the dialog's
      // own Escape handling never runs.
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Enter prefers the focused push button, so a focused button is pressed rather than the
      // default one.
      auto* focused = qobject_cast<QPushButton*>(dialog.focusWidget());
      if (CanPress(dialog, focused))
        focused->click();
      else if (CanPress(dialog, defaultButton))
        defaultButton->click();
      return true;
    }
    default:
      return false;
  }
}

}  // namespace orv::ui
