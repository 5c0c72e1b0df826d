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

  // Both texts; "Исправить" and "Продолжить" shown as asked; the default button hidden.
  void SetMessages(const QString& statement, const QString& recommendation, bool showFix, bool showContinue);
  // Both texts; "Исправить" shown, "Продолжить" hidden, the default button shown when offered.
  void SetErrorContinue(const QString& statement, const QString& recommendation, bool offerDefault);

  // Closing by the system box gives kResultClosed.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetTexts(const QString& statement, const QString& recommendation);
  void LayOut();

  QLabel* L_Error;
  QLabel* ST_Message;
  QLabel* L_Recom;
  QLabel* ST_Recomendation;
  QPushButton* B_Cancel;
  QPushButton* B_Continue;
  QPushButton* B_Default;
};

}  // namespace orv::ui
