#pragma once
// The information and confirmation window: "Продолжить" (result 1) and
// "Отказаться" (result 2, also closing).

#include <QDialog>

class QLabel;
class QPushButton;

namespace orv::ui {

class TFormOkMessage : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultContinue = 1;
  static constexpr int kResultCancel = 2;

  explicit TFormOkMessage(QWidget* parent = nullptr);

  // Both texts, and the buttons laid out: with cancel "Отказаться" on the
  // left and "Продолжить" on the right, each a quarter of the free width from
  // its edge; without cancel "Продолжить" alone, centred. The focus starts on
  // "Отказаться" when it shows (Enter is then the safe answer), else on
  // "Продолжить".
  void SetMessages(const QString& statement, const QString& secondLine, bool withCancel);

  // Closing by the system box gives kResultCancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* StaticTextMessage;
  QLabel* StaticTextRecomendation;
  QPushButton* BitBtnContinue;
  QPushButton* BitBtnCancel;
};

}  // namespace orv::ui
