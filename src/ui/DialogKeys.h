#pragma once
// Enter and Escape in the message windows, as the operator expects them from
// buttons: Enter presses the focused button (or else the default button),
// Escape presses the cancel button; a hidden or disabled button never answers.

class QDialog;
class QKeyEvent;
class QPushButton;

namespace orv::ui {

// True when the key was Enter or Escape without modifiers and has been dealt
// with (a button pressed, or nothing to press).
bool HandleDialogKey(QDialog& dialog, QKeyEvent& event, QPushButton* defaultButton, QPushButton* cancelButton);

}  // namespace orv::ui
