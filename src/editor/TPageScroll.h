#pragma once
// The scroll area around the page control. It asks for the whole size of the
// pages while that fits within its limit, the room the screen leaves it
// beside the rest of the window; beyond the limit it asks for the limit and
// scrolls, so the window fits the screen at any scale and the buttons below
// the pages stay in view.

#include <QScrollArea>

namespace orv {

class TPageScroll : public QScrollArea {
 public:
  explicit TPageScroll(QWidget* pages, QWidget* parent = nullptr);

  // The largest size it may ask for; an invalid size: no limit.
  void SetLimit(QSize limit);
  QSize Limit() const { return limit_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The pages at their size hint, or larger to fill the view.
  void FitPages();

  QSize limit_;
};

}  // namespace orv
