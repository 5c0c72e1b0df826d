#include "ui/TStatusLine.h"

#include <QPainter>
#include <QStyle>

namespace orv::ui {

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Its width is whatever the page gives it; its own text never sets it.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void TStatusLine::SetStatusText(const QString& text) {
  setText(text);
  const QString printable = Printable(text);
  setToolTip(Shown(contentsRect().width()) == printable ? QString() : printable);
}

QString TStatusLine::Printable(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x20)
      out += QChar(char16_t(0x2400 + u));  // the control pictures: NUL as U+2400 and so on
    else if (u == 0x7F)
      out += QChar(char16_t(0x2421));
    else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
      out += QChar(0xFFFD);
    else
      out += c;
  }
  return out;
}

QString TStatusLine::Shown(int width) const {
  return fontMetrics().elidedText(Printable(text()), Qt::ElideRight, std::max(0, width));
}

QSize TStatusLine::sizeHint() const {
  // As high as one line; as wide as a short status, never as its text.
  const QFontMetrics fm = fontMetrics();
  const QMargins m = contentsMargins();
  return {fm.averageCharWidth() * 40 + m.left() + m.right(), fm.height() + m.top() + m.bottom()};
}

QSize TStatusLine::minimumSizeHint() const {
  const QFontMetrics fm = fontMetrics();
  const QMargins m = contentsMargins();
  return {0, fm.height() + m.top() + m.bottom()};
}

void TStatusLine::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = contentsRect();
  style()->drawItemText(&painter, r, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                        isEnabled(), Shown(r.width()), foregroundRole());
  const QString printable = Printable(text());
  const QString tip = Shown(r.width()) == printable ? QString() : printable;
  if (toolTip() != tip) setToolTip(tip);
}

}  // namespace orv::ui
