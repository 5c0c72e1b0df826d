/*
 * Both the arrow buttons and the field's own keys end in Step. Step reads the field's text, clamps
 * it into [min_, max_], adds the delta, clamps again and writes the number back, so position_
 * always ends inside the range. Each button emits ArrowPressed when pressed, before its click
 * steps. SetRange and SetPosition change only position_ and leave the field's text alone.
 */
#include "editor/TUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

TUpDown::TUpDown(QLineEdit* field, QWidget* parent)
    : QWidget(parent), field_(field), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // NoFocus keeps the buttons from taking the focus away from the field. With auto-repeat, holding
  // a button gives repeated clicks, and each click is one Step.
  for (QToolButton* b : {up_, down_}) {
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(16, 11);
    layout->addWidget(b);
    connect(b, &QToolButton::pressed, this, [this] { emit ArrowPressed(this); });
  }
  up_->setObjectName("up");
  down_->setObjectName("down");
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
  // Named for a screen reader, which otherwise finds two nameless buttons.
  up_->setAccessibleName(QStringLiteral("Увеличить"));
  down_->setAccessibleName(QStringLiteral("Уменьшить"));
  field_->installEventFilter(this);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  // Keys are taken only while the field is enabled and editable; otherwise they pass on to the
  // field untouched.
  if (watched == field_ && event->type() == QEvent::KeyPress && field_->isEnabled() && !field_->isReadOnly()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Ctrl+PgUp/PgDn belong to the tabs.
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      int delta = 0;
      switch (key->key()) {
        case Qt::Key_Up: delta = 1; break;
        case Qt::Key_Down: delta = -1; break;
        case Qt::Key_PageUp: delta = kPageStep; break;
        case Qt::Key_PageDown: delta = -kPageStep; break;
        default: break;
      }
      if (delta != 0) {
        Step(delta);
        // Consuming the key keeps the line edit from also moving its cursor.
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TUpDown::SetRange(int lo, int hi) {
  min_ = lo;
  // A hi below lo collapses the range onto lo: SetRange(5, 3) gives 5..5 and moves the position to
  // 5.
  max_ = std::max(lo, hi);
  position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int value) { position_ = std::clamp(value, min_, max_); }

void TUpDown::Step(int delta) {
  // The field may hold anything typed; the arrows start from it, kept within range.
  bool ok = false;
  const int typed = field_->text().toInt(&ok);
  // Example with range 0..100: the field holds "250" and Step(10) runs; 250 clamps to 100, plus 10
  // is 110, which clamps back to 100. If the text is not a number, for example "abc", the last
  // position_ is used instead.
  position_ = std::clamp((ok ? std::clamp(typed, min_, max_) : position_) + delta, min_, max_);
  field_->setText(QString::number(position_));
}

}  // namespace orv
