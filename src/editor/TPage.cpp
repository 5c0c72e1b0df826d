/*
 * Builds and runs one page of the main window through its PageHost. MakeRow creates a row's field
 * with an input filter and length limit, labels with the field as buddy, and optional arrows.
 * Every control is registered with the host under the page's id. AddRow places such a row in a
 * grid. Check runs the page's rule lists through the host, and Show restores focus to the page's
 * last-focus slot.
 */
#include "editor/TPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/PageHost.h"
#include "editor/TInputFilter.h"
#include "editor/TUpDown.h"
#include "editor/rules/AllRules.h"
#include "ui/HintTable.h"
#include "ui/TTextLabel.h"
#include "ui/TextCodec.h"

namespace orv {

// Parts a row lacks are null and are skipped.
void TFieldRow::SetEnabled(bool enabled) const {
  for (QWidget* w : {static_cast<QWidget*>(Before), static_cast<QWidget*>(Field), static_cast<QWidget*>(Arrows),
                     static_cast<QWidget*>(After)})
    if (w) w->setEnabled(enabled);
}

void TFieldRow::SetNumber(int value, int lo, int hi) const {
  Field->setText(QString::number(value));
  if (Arrows) {
    Arrows->SetRange(lo, hi);
    Arrows->SetPosition(value);
  }
}

// QString::toInt gives 0 for empty or non-numeric text.
int TFieldRow::Number() const { return Field->text().toInt(); }

TPage::TPage(PageHost& host, rules::PageId id, QWidget* tab) : host_(host), id_(id), tab_(tab) {}

T_Command_DEVICE& TPage::Device() { return host_.Device(); }

// Stops at the first list that fails, so later lists are not run.
bool TPage::Check() {
  for (const rules::SubChecks* list : rules::ChecksOfPage(id_))
    if (!host_.RunPageCheck(*list)) return false;
  return true;
}

// The control is refocused only if it is still visible, enabled and focusable, and, for a radio
// button, checked. Otherwise the slot is emptied.
void TPage::Show() {
  QWidget* w = LastFocus.data();
  const auto* radio = qobject_cast<QRadioButton*>(w);
  if (w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && (!radio || radio->isChecked())) {
    w->setFocus(Qt::OtherFocusReason);
    return;
  }
  LastFocus = nullptr;
}

QLabel* TPage::MakeLabel(const char* utf8, QWidget* focusControl, const QString& name) {
  auto* label = new ui::TTextLabel(QString::fromUtf8(utf8));
  if (!name.isEmpty()) label->setObjectName(name);
  if (focusControl) label->setBuddy(focusControl);
  host_.WatchLabel(label);
  return label;
}

TFieldRow TPage::AddRow(QGridLayout* grid, int row, const QString& fieldName, const char* before, const char* after,
                        int maxLength, rules::InputClass cls, int hint, const QString& udName) {
  const TFieldRow r = MakeRow(fieldName, before, after, maxLength, cls, hint, udName);
  // Columns: 0 label before, 1 field, 2 arrows, 3 label after.
  if (r.Before) grid->addWidget(r.Before, row, 0);
  // A field without arrows or a label after it may use the rest of the row,
  // so that the arrows of the other rows stay beside their fields.
  if (r.Arrows || r.After)
    grid->addWidget(r.Field, row, 1);
  else
    grid->addWidget(r.Field, row, 1, 1, 4, Qt::AlignLeft);
  if (r.Arrows) grid->addWidget(r.Arrows, row, 2);
  if (r.After) grid->addWidget(r.After, row, 3);
  return r;
}

TFieldRow TPage::MakeRow(const QString& fieldName, const char* before, const char* after, int maxLength,
                         rules::InputClass cls, int hint, const QString& udName) {
  TFieldRow r;
  r.Field = new QLineEdit;
  r.Field->setObjectName(fieldName);
  // Attach makes the field the filter's owner. A maxLength of 0 sets no limit.
  TInputFilter::Attach(r.Field, cls)->SetLimit(maxLength);
  ui::Set_Hint(r.Field, hint);
  Watch(r.Field);
  // The field name's first two characters are dropped. "E_Common_X" gives labels "L_Common_X" and
  // "L_Common_X_After".
  const QString base = fieldName.mid(2);  // E_Common_X -> Common_X
  if (before && *before) r.Before = MakeLabel(before, r.Field, "L_" + base);
  if (!udName.isEmpty()) {
    r.Arrows = new TUpDown(r.Field);
    r.Arrows->setObjectName(udName);
    ui::Set_Hint(r.Arrows, hint);
    // The arrows are the connection's context, so the connection ends when they are destroyed.
    QObject::connect(r.Arrows, &TUpDown::ArrowPressed, r.Arrows,
                     [host = &host_](TUpDown* arrows) { host->Event_UpDownMouseDown(arrows); });
  }
  if (after && *after) r.After = MakeLabel(after, r.Field, "L_" + base + "_After");
  return r;
}

void TPage::Watch(QWidget* control, bool secret) { host_.WatchControl(control, id_, secret); }

}  // namespace orv
