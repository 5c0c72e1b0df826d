#pragma once
// The operations that attach hints to controls, and the application hint
// switch, over the numbered hint texts (HintTexts.h). The switch passes its
// state on to the hint display (HintDisplay.h), which knows nothing of it.

#include <QString>

#include "ui/HintTexts.h"

class QWidget;

namespace orv::ui {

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
