#pragma once
// A label of plain text that does not wrap, whose size hints come from one
// measurement of its text. QLabel measures its text three times for them (as
// laid out at any width, at no width and at the widest), which for text that
// does not wrap gives one size, and a page's labels are most of what laying
// the page out costs. A label that is not that simple (word wrap, rich text,
// a picture, a frame, an indent or a margin, a mnemonic, a minimum width, a
// tab or no text at all) is measured by QLabel itself.

#include <QLabel>
#include <QMargins>

namespace orv::ui {

class TTextLabel : public QLabel {
 public:
  using QLabel::QLabel;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  // Any change of font, style or screen measures again, as QLabel does.
  void changeEvent(QEvent* event) override;

 private:
  bool Simple() const;
  QSize Measured() const;

  // What the last measurement was made for (besides font and style), and its result.
  mutable QString text_;
  mutable QMargins margins_;
  mutable Qt::Alignment alignment_;
  mutable QSize minimum_;
  mutable QSize size_;
};

}  // namespace orv::ui
