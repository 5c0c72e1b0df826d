#pragma once
// The file key dialog: asks for the key of an enciphered configuration file.
// The field keeps its text between showings; "Применить" makes the text the
// remembered file key, which list openings start with.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orv {

class TFormDialogSetKeyConfig : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;
  static constexpr int kKeyLength = 32;

  explicit TFormDialogSetKeyConfig(QWidget* parent = nullptr);

  QString KeyText() const;  // the field
  void SetKeyText(const QString& text);
  QString RememberedKey() const { return remembered_; }
  void SetWarningVisible(bool visible);
  bool WarningVisible() const;
  // Height 179, both buttons at top 96 with gaps 1 : 2 : 1, the field across
  // the client width; the warning line visible.
  void LayoutForOpening();

  // Whether typing the character is allowed: backspace, blank, digits, the
  // cp1251 codes 65..122 and 192..255.
  static bool KeyCharacterAllowed(QChar c);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void PlaceControls();
  void BtnOKClick();

  QLabel* StaticTextRecomendation;
  QLabel* StaticTextErrorKey;
  QLineEdit* EditKEYConfig;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QString remembered_;
};

}  // namespace orv
