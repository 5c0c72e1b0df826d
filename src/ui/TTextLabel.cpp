#include "ui/TTextLabel.h"

#include <QFontMetrics>
#include <QStyle>

namespace orv::ui {

bool TTextLabel::Simple() const {
  const QString text = this->text();
  const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
  return plain && !wordWrap() && pixmap().isNull() && frameWidth() == 0 && indent() < 0 && margin() == 0 &&
         minimumWidth() == 0 && !text.isEmpty() && !text.contains(QLatin1Char('&')) &&
         !text.contains(QLatin1Char('\t'));
}

// As QLabel measures such a label: the text's bounding box laid out from the
// left (centring could round), plus the contents margins, at least the
// minimum size. A new font or style comes with a change event, which drops
// the measurement; text, margins, alignment and minimum size change without
// one, so the measurement keeps what it was made for.
QSize TTextLabel::Measured() const {
  const QString text = this->text();
  const QMargins margins = contentsMargins();
  const QSize least = minimumSize();
  if (size_.isValid() && text == text_ && margins == margins_ && alignment() == alignment_ && least == minimum_)
    return size_;
  const Qt::Alignment align =
      QStyle::visualAlignment(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment());
  const int flags = int(align & ~(Qt::AlignVCenter | Qt::AlignHCenter));
  const int extraWidth = margins.left() + margins.right();
  const int extraHeight = margins.top() + margins.bottom();
  const QRect box = fontMetrics().boundingRect(0, 0, 2000 - extraWidth, 2000, flags, text);
  text_ = text;
  margins_ = margins;
  alignment_ = alignment();
  minimum_ = least;
  size_ = QSize(box.width() + extraWidth, box.height() + extraHeight).expandedTo(least);
  return size_;
}

void TTextLabel::changeEvent(QEvent* event) {
  size_ = QSize();
  QLabel::changeEvent(event);
}

QSize TTextLabel::sizeHint() const {
  ensurePolished();  // the style may still set the font
  return Simple() ? Measured() : QLabel::sizeHint();
}

QSize TTextLabel::minimumSizeHint() const {
  ensurePolished();
  return Simple() ? Measured() : QLabel::minimumSizeHint();
}

}  // namespace orv::ui
