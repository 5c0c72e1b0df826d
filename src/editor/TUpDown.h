#pragma once
// Up-down arrows attached to an edit field. Pressing an arrow gives the field
// the focus and steps its number within the arrows' range; in the field, Up
// and Down step it by one, PgUp and PgDn by ten, as the arrows would. The field itself
// takes any digits within its length: values outside the range are caught by
// the page checks, not while typing.

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orv {

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(QLineEdit* field, QWidget* parent = nullptr);

  QLineEdit* Field() const { return field_; }
  void SetRange(int lo, int hi);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetPosition(int value);
  int Position() const { return position_; }
  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }
  // Steps the number by delta, kept within the range.
  void Step(int delta);
  static constexpr int kPageStep = 10;

 signals:
  void ArrowPressed(TUpDown* arrows);  // before the step

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:

  QLineEdit* field_;
  QToolButton* up_;
  QToolButton* down_;
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
};

}  // namespace orv
