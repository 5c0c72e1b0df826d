#pragma once
// The information and confirmation window: "Продолжить" (result 1) and
// "Отказаться" (result 2, also closing).

#include <QDialog>

namespace orv::ui {

class TFormOkMessage : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultContinue = 1;
  static constexpr int kResultCancel = 2;

  explicit TFormOkMessage(QWidget* parent = nullptr);

  void SetMessages(const QString& statement, const QString& secondLine, bool withCancel);
};

}  // namespace orv::ui
