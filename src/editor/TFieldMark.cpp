/*
 * Marks a field by giving it a transparent child widget that is found again by its object name.
 * Set creates the child or reuses it. Clear restores the tool tip saved when the child was made
 * and deletes it. A filter on the field keeps the child's geometry equal to the field's rectangle
 * whenever the field is resized.
 */
#include "editor/TFieldMark.h"

#include <QEvent>
#include <QPainter>

namespace orv {

namespace {

constexpr int kFrame = 2;  // pixels of red along each edge
const QColor kRed(220, 0, 0);

}  // namespace

TFieldMark::TFieldMark(QWidget* control) : QWidget(control), control_(control), hint_(control->toolTip()) {
  setObjectName("FieldMark");
  // Clicks reach the field beneath, and with no background painted only the red frame covers it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(control->rect());
  control->installEventFilter(this);
  show();
}

TFieldMark* TFieldMark::Of(const QWidget* control) {
  // Only a direct child counts, so a mark on some nested control is not taken for this control's
  // own.
  return control ? control->findChild<TFieldMark*>("FieldMark", Qt::FindDirectChildrenOnly) : nullptr;
}

void TFieldMark::Set(QWidget* control, const QString& message) {
  if (!control) return;
  TFieldMark* mark = Of(control);
  if (!mark) mark = new TFieldMark(control);
  mark->message_ = message;
  control->setToolTip(message);
  mark->raise();
  mark->update();
}

void TFieldMark::Clear(QWidget* control) {
  TFieldMark* mark = Of(control);
  if (!mark) return;
  control->removeEventFilter(mark);
  control->setToolTip(mark->hint_);
  delete mark;
}

void TFieldMark::ClearAll(QWidget* root) {
  if (!root) return;
  for (TFieldMark* mark : root->findChildren<TFieldMark*>("FieldMark")) Clear(mark->control_);
}

bool TFieldMark::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Resize) setGeometry(control_->rect());
  return QWidget::eventFilter(watched, event);
}

void TFieldMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), kFrame), kRed);
  // rect().bottom() is height - 1, so bottom() - kFrame + 1 starts the last kFrame rows: a height
  // of 20 fills rows 18 and 19.
  painter.fillRect(QRect(r.left(), r.bottom() - kFrame + 1, r.width(), kFrame), kRed);
  painter.fillRect(QRect(r.left(), r.top(), kFrame, r.height()), kRed);
  painter.fillRect(QRect(r.right() - kFrame + 1, r.top(), kFrame, r.height()), kRed);
}

}  // namespace orv
