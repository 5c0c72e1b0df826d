#pragma once
// The mark of a field whose value breaks its field's rules or its page's
// check, set as the operator leaves it: a red frame drawn over the field's
// edge and the check's message as the field's tool tip (its hint is kept and
// comes back when the mark is cleared). The mark is a child widget named
// "FieldMark" that lets every mouse event through to the field.

#include <QString>
#include <QWidget>

namespace orv {

class TFieldMark : public QWidget {
  Q_OBJECT
 public:
  // Marks the control with the message, or changes the message of its mark.
  static void Set(QWidget* control, const QString& message);
  // Removes the control's mark, if any, and gives it back its hint.
  static void Clear(QWidget* control);
  // Removes every mark under `root`.
  static void ClearAll(QWidget* root);
  static TFieldMark* Of(const QWidget* control);

  QString Message() const { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TFieldMark(QWidget* control);

  QWidget* control_;
  QString message_;
  QString hint_;  // the control's tool tip before it was marked
};

}  // namespace orv
