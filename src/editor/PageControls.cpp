/*
 * Builders give each new control an object name, a hint and a caption decoded from UTF-8. The
 * helpers add behaviour through small event filters whose parent is the control they watch, so
 * each filter is destroyed with that control. TFlipFilter passes a label's mouse press on to a
 * button. TValueEndFilter keeps ';' and '$' out of a line edit both when a key is pressed and
 * after any user edit. SetCaptionActive recolours a group's title through the group's style sheet.
 */
#include "editor/PageControls.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ui/HintTable.h"

namespace orv {
namespace {

class TFlipFilter : public QObject {
 public:
  TFlipFilter(QLabel* label, QAbstractButton* button) : QObject(label), button_(button) {
    label->installEventFilter(this);
  }

 protected:
  // The press is passed on, not consumed, so the label still handles it as usual; a disabled
  // button is not clicked.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && button_->isEnabled()) button_->click();
    return QObject::eventFilter(watched, event);
  }

 private:
  QAbstractButton* button_;
};

bool IsValueEnd(QChar c) { return c == ';' || c == '$'; }

class TValueEndFilter : public QObject {
 public:
  explicit TValueEndFilter(QLineEdit* field) : QObject(field), field_(field) {
    field->installEventFilter(this);
    connect(field, &QLineEdit::textEdited, this, &TValueEndFilter::Clean);
  }

 protected:
  // A key press whose text holds a ';' or '$' is swallowed whole, so the field never sees any of
  // its characters.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      for (QChar c : static_cast<QKeyEvent*>(event)->text())
        if (IsValueEnd(c)) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  // Runs on textEdited, which covers pastes and drops. setText is called only when something was
  // removed, and setText does not emit textEdited, so this cannot loop.
  void Clean(const QString& text) {
    QString kept = text;
    kept.removeIf(IsValueEnd);
    if (kept != text) field_->setText(kept);
  }

  QLineEdit* field_;
};

}  // namespace

void RefuseValueEnds(QLineEdit* field) { new TValueEndFilter(field); }

QGroupBox* MakeGroup(const char* name, const char* captionUtf8, int hint) {
  auto* group = new QGroupBox(QString::fromUtf8(captionUtf8));
  group->setObjectName(name);
  ui::Set_Hint(group, hint);
  return group;
}

QCheckBox* MakeCheck(const char* name, const char* captionUtf8, int hint) {
  auto* box = new QCheckBox(QString::fromUtf8(captionUtf8));
  box->setObjectName(name);
  ui::Set_Hint(box, hint);
  return box;
}

QComboBox* MakeList(const char* name, std::initializer_list<const char*> entriesUtf8, int hint) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  for (const char* e : entriesUtf8) list->addItem(QString::fromUtf8(e));
  ui::Set_Hint(list, hint);
  return list;
}

void SelectEntry(QComboBox* list, int index) {
  // Example: with three entries, an index of 3 or -2 becomes -1, which clears the selection.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void SetCaptionActive(QGroupBox* group, bool active) {
  const QColor colour = active ? QColor(128, 0, 0) : QColor(128, 128, 128);
  // A style sheet set again polishes the box and all it holds anew: the pages
  // redraw their boxes often, and most keep their state.
  if (group->property("captionColor").value<QColor>() == colour && !group->styleSheet().isEmpty()) return;
  group->setProperty("captionColor", colour);
  group->setStyleSheet(QString("QGroupBox#%1::title { color: %2; }").arg(group->objectName(), colour.name()));
}

void FlipOnClick(QLabel* label, QAbstractButton* button) { new TFlipFilter(label, button); }

}  // namespace orv
