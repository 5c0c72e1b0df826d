#include "editor/TFocusHighlight.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QRadioButton>

#include "editor/TUpDown.h"

namespace orv {
namespace {

const QColor kFocusYellow(255, 255, 0);

// Secret fields show "*" for every character while they are masked.
class TMaskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    if (hint == SH_LineEdit_PasswordMaskDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QStyle* MaskStyle() {
  static QStyle* style = new TMaskStyle;  // shared by every secret field for the whole run
  return style;
}

bool IsMaskedEdit(QWidget* w) {
  auto* edit = qobject_cast<QLineEdit*>(w);
  return edit && w->property("orvMasked").toBool();
}

void PaintBackground(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, colour);
  w->setPalette(p);
  if (!qobject_cast<QLineEdit*>(w)) w->setAutoFillBackground(true);
}

// Back to the normal colour by kind: fields take the window colour (a
// read-only masked edit the button face), the others the button face.
void RestoreBackground(QWidget* w) {
  const QPalette normal = QApplication::palette(w);
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    p.setColor(role, normal.color(role));
  auto* edit = qobject_cast<QLineEdit*>(w);
  if (edit && edit->isReadOnly() && IsMaskedEdit(w)) p.setColor(QPalette::Base, normal.color(QPalette::Button));
  w->setPalette(p);
  if (!edit) w->setAutoFillBackground(false);
}

}  // namespace

TFocusHighlight::TFocusHighlight(QWidget* window, std::function<void(rules::PageId, QWidget*)> pageEntered)
    : window_(window), pageEntered_(std::move(pageEntered)) {}

void TFocusHighlight::WatchControl(QWidget* control, std::optional<rules::PageId> page, bool secret) {
  watched_[control] = Watched{page, secret};
  if (secret) {
    control->setProperty("orvMasked", true);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setStyle(MaskStyle());
      edit->setEchoMode(QLineEdit::Password);
    }
  }
  control->installEventFilter(this);
  connect(control, &QObject::destroyed, this, [this, control] { watched_.erase(control); });
}

void TFocusHighlight::WatchLabel(QLabel* label) { label->installEventFilter(this); }

void TFocusHighlight::Forget() { watched_.clear(); }

bool TFocusHighlight::eventFilter(QObject* watched, QEvent* event) {
  if (auto* w = qobject_cast<QWidget*>(watched)) {
    if (event->type() == QEvent::MouseButtonPress) {
      if (auto* label = qobject_cast<QLabel*>(w)) LabelClick(label);
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      const auto it = watched_.find(w);
      if (it != watched_.end()) {
        if (event->type() == QEvent::FocusIn && it->second.page)
          pageEntered_(*it->second.page, w);
        else if (event->type() == QEvent::FocusIn)
          Enter(w);
        else if (it->second.secret)
          PassExit(w);
        else
          Exit(w);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void TFocusHighlight::Unmask(QWidget* control) {
  if (IsMaskedEdit(control)) static_cast<QLineEdit*>(control)->setEchoMode(QLineEdit::Normal);
}

void TFocusHighlight::Enter(QWidget* control) {
  PaintBackground(control, kFocusYellow);
  highlighted_.emplace_back(control);
  // A label without text (a place holder in a grid row) would light as an
  // empty yellow box far from the control: only labels that say something light.
  for (QLabel* label : window_->findChildren<QLabel*>())
    if (label->buddy() == control && !label->text().trimmed().isEmpty()) {
      PaintBackground(label, kFocusYellow);
      highlighted_.emplace_back(label);
    }
}

void TFocusHighlight::Exit(QWidget* control) {
  for (const QPointer<QWidget>& w : highlighted_)
    if (w && w != control) RestoreBackground(w);
  highlighted_.clear();
  RestoreBackground(control);
}

void TFocusHighlight::PassExit(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setEchoMode(QLineEdit::Password);
  Exit(control);
}

void TFocusHighlight::LabelClick(QLabel* label) {
  QWidget* target = label->buddy();
  // A label of a group of radio buttons focuses the selected one, so that a
  // click on the label never changes the choice.
  if (auto* radio = qobject_cast<QRadioButton*>(target); radio && !radio->isChecked() && radio->parentWidget())
    for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (other->isChecked() && other->autoExclusive()) target = other;
  if (target && target->isVisible() && target->isEnabled() && target->focusPolicy() != Qt::NoFocus)
    target->setFocus(Qt::MouseFocusReason);
}

void TFocusHighlight::UpDownMouseDown(TUpDown* arrows) {
  if (arrows && arrows->Field()) arrows->Field()->setFocus(Qt::MouseFocusReason);
}

}  // namespace orv
