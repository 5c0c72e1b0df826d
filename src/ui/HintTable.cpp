/*
 * Keeps the two halves of the hint switch, hidden and suspended, and passes their combined state
 * to the display after every change. Set_Hint stores a numbered text as a control's tool tip, and
 * the number itself in the help-context property.
 */
#include "ui/HintTable.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>

#include "ui/HintDisplay.h"

namespace orv::ui {
namespace {

bool g_hidden = false;
bool g_suspended = false;

}  // namespace

void Set_Hint(QWidget* control, int number) {
  if (!control) return;
  const QString text = HintText(number);
  // A null text means the number is not in the table, and the control keeps its tip and property.
  if (text.isNull()) return;
  EnsureHintFilter();
  control->setToolTip(text);
  control->setProperty(kHelpContextProperty, number);
}

void SetHintsHidden(bool hidden) {
  EnsureHintFilter();
  g_hidden = hidden;
  ApplyHintSwitch(g_hidden, g_suspended);
  if (hidden) {
    QToolTip::hideText();
    // Only hiding takes down the shared hint window; suspending leaves it up.
    ReleaseSharedHint();
  }
}

bool HintsHidden() { return g_hidden; }

void SetHintsSuspended(bool suspended) {
  EnsureHintFilter();
  g_suspended = suspended;
  ApplyHintSwitch(g_hidden, g_suspended);
  if (suspended) QToolTip::hideText();
}

bool HintsSuspended() { return g_suspended; }

bool HintsShown() { return !g_hidden && !g_suspended; }

}  // namespace orv::ui
