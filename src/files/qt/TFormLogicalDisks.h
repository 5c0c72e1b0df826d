#pragma once
// The drive picker: the removable drives, one line each, named by volume
// label and mount point ("ORVELA (/media/user/ORVELA)") on Linux, by label
// and letter ("ORVELA (E:)") on Windows; a line that says so when there is
// none. Enter writes only from "Выбрать" itself: in the list it does nothing.

#include <QDialog>

class QListWidget;
class QPushButton;

namespace orv {

class RemovableDrives;
class T_Command_DEVICE;

class TFormLogicalDisks : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;

  TFormLogicalDisks(const RemovableDrives& drives, QWidget* parent = nullptr);

  // Fills the list afresh; the first line is selected and "Выбрать" enabled
  // when there is one; the focus goes to "Отказаться".
  void FormShow();
  // The drive of the selected line, empty when none is selected.
  QString ChosenDrive() const;

  // The line of a drive: "LABEL (NAME)", or NAME alone without a label; a
  // drive letter's name is "E:".
  static QString LineText(const QString& drive, const QString& label = {});
  static QString NoDriveText();

  // The configuration about to be written: with one, "Изменения..." shows
  // what writing it to the chosen drive would change (the button is hidden
  // without one).
  void SetConfiguration(const T_Command_DEVICE* device);

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BtnOKClick();
  void BtnCancelClick();
  void BtnChangesClick();
  void UpdateButtons();

  const RemovableDrives& drives_;
  QListWidget* ListBoxDisks;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;
  QPushButton* BtnChanges;
  const T_Command_DEVICE* device_ = nullptr;
};

}  // namespace orv
