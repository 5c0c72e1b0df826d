#pragma once
// The numbered hint table and the operations that attach hints to controls.
// The table keeps its texts as the device software does, lines separated by
// CR (0Dh); HintText gives them with line breaks for the widgets.

#include <QString>

class QWidget;

namespace orv::ui {

// The text of a hint number, or a null QString when the table has no such number.
QString HintText(int number);

// The table's rows in table order (which is also the search order).
int HintCount();
int HintNumberAt(int row);  // row 0 .. HintCount()-1; 0 outside

// Attaches hint `number` to the control (tool tip, help context in the
// "helpContext" property). A number not in the table leaves the control unchanged.
void Set_Hint(QWidget* control, int number);

// The application hint switch: hints show exactly when hidden is false.
// Hiding also takes down a hint on the screen and the shared hint window.
void SetHintsHidden(bool hidden);
bool HintsHidden();

// An open drop-down list switches pop-up hints off for the time it is open;
// switching them back on re-applies the setting above. The shared hint window
// (the lists' item descriptions) follows the setting only.
void SetHintsSuspended(bool suspended);
bool HintsSuspended();
// True when pop-up hints may show: not hidden and not suspended.
bool HintsShown();

}  // namespace orv::ui
