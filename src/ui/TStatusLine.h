#pragma once
// The main window's status line: one line of text that never asks for more
// width than it is given. What does not fit is elided at the end (the whole
// text goes to the tooltip), and characters that cannot be printed (NUL and
// the other control codes a damaged file may carry in its version text) are
// drawn as their visible symbols. text() stays the text as set.

#include <QLabel>

namespace orv::ui {

class TStatusLine : public QLabel {
  Q_OBJECT
 public:
  explicit TStatusLine(QWidget* parent = nullptr);

  void SetStatusText(const QString& text);
  // The text as drawn at the given width: printable, elided to fit.
  QString Shown(int width) const;
  // The text with each control character replaced by its visible symbol.
  static QString Printable(const QString& text);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orv::ui
