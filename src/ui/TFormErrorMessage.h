#pragma once
// The error window: a statement and a recommendation, with "Исправить"
// (result 4), "Продолжить" (result 1), the default button (result 1), and
// closing by the system box (result 2).

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv::ui {

class TFormErrorMessage : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultFix = 4;
  static constexpr int kResultContinue = 1;
  static constexpr int kResultClosed = 2;

  explicit TFormErrorMessage(QWidget* parent = nullptr);

  void SetMessages(const QString& statement, const QString& recommendation, bool showFix, bool showContinue);
  void SetErrorContinue(const QString& statement, const QString& recommendation, bool offerDefault);
};

}  // namespace orv::ui
