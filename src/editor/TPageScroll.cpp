#include "editor/TPageScroll.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

namespace orv {

TPageScroll::TPageScroll(QWidget* pages, QWidget* parent) : QScrollArea(parent) {
  setObjectName("SB_Pages");
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);  // the focus goes to the pages' controls, never to the frame around them
  setWidgetResizable(false);  // the pages keep their natural size and scroll when larger than the view
  setWidget(pages);
  QSizePolicy keepPlace = sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  setSizePolicy(keepPlace);
  pages->installEventFilter(this);
}

void TPageScroll::SetLimit(QSize limit) {
  if (limit == limit_) return;
  limit_ = limit;
  updateGeometry();
  FitPages();
}

QSize TPageScroll::sizeHint() const {
  const QWidget* pages = widget();
  if (!pages) return QScrollArea::sizeHint();
  // What the pages need; a hidden page control keeps its place.
  QSize need = pages->sizeHint().expandedTo(pages->minimumSize()).expandedTo(pages->minimumSizeHint());
  const int f = 2 * frameWidth();
  need += QSize(f, f);
  if (!limit_.isValid()) return need;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const bool wide = need.width() > limit_.width();
  const bool tall = need.height() > limit_.height();
  // A scroll bar takes room from the other direction.
  if (wide) need.rheight() += bar;
  if (tall) need.rwidth() += bar;
  return need.boundedTo(limit_);
}

QSize TPageScroll::minimumSizeHint() const { return sizeHint(); }

bool TPageScroll::eventFilter(QObject* watched, QEvent* event) {
  // A page built on its first visit may need more room: ask again.
  if (watched == widget() && event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    FitPages();
  }
  return QScrollArea::eventFilter(watched, event);
}

void TPageScroll::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  FitPages();
}

void TPageScroll::FitPages() {
  QWidget* pages = widget();
  if (!pages) return;
  const QSize natural = pages->sizeHint().expandedTo(pages->minimumSize()).expandedTo(pages->minimumSizeHint());
  const QSize fill = natural.expandedTo(viewport()->size());
  if (pages->size() != fill) pages->resize(fill);
}

}  // namespace orv
