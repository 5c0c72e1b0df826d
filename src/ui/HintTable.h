#pragma once
// The numbered hint table and the operations that attach hints to controls.

#include <QString>

class QWidget;

namespace orv::ui {

// The text of a hint number, or a null QString when the table has no such number.
QString HintText(int number);

// Attaches hint `number` to the control (tool tip, help context in the
// "helpContext" property). A number not in the table leaves the control unchanged.
void Set_Hint(QWidget* control, int number);

// The application hint switch: hints show exactly when hidden is false.
void SetHintsHidden(bool hidden);
bool HintsHidden();

}  // namespace orv::ui
