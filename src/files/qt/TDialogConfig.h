#pragma once
// The settings dialog "Параметры работы": hints, the touch-key reader port,
// how configurations are opened and from which folder, and the file-name
// mask with an example of the name it gives.

#include <QDialog>
#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orv {

struct Settings;
class SettingsStore;
class TFormSelectPathTree;

class TDialogConfig : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;
  // The characters a mask field refuses: they cannot stand in a file name.
  static const QString& RefusedMaskCharacters();

  // `reopenReader` closes the touch-key reader and opens it on the given
  // port. The folder picker, when given, is borrowed; otherwise the dialog
  // makes its own. Either way it keeps its tree between showings.
  TDialogConfig(Settings& settings, SettingsStore& store, std::function<void(int port)> reopenReader,
                QWidget* parent = nullptr, TFormSelectPathTree* folderPicker = nullptr);

  void FormShow();         // the controls from the settings record
  void FormExampleText();  // the example line from the controls
  void EnableMaskItems(bool enabled);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void Build();
  void RB_OpenNormalClick();
  void RB_OpenListClick();
  void B_SavePathClick();
  void B_OKClick();
  void ME_PortTMChange();

  Settings& settings_;
  SettingsStore& store_;
  std::function<void(int)> reopenReader_;
  TFormSelectPathTree* picker_;

  QCheckBox* CB_HideHint;
  QLabel* L_PortTM;
  QLineEdit* ME_PortTM;
  QLabel* L_ReaderUnavailable = nullptr;  // Windows only: says why the port field is off
  QLabel* L_OpenMode;
  QRadioButton* RB_OpenNormal;
  QRadioButton* RB_OpenList;
  QLabel* L_SavePath;
  QLineEdit* E_SavePath;
  QPushButton* B_SavePath;
  QCheckBox* CB_SaveMask;
  QGroupBox* GB_SaveMask;
  QLabel* L_MaskPref;
  QLineEdit* E_MaskPref;
  QLabel* L_MaskSuff;
  QLineEdit* E_MaskSuff;
  std::array<QLabel*, 3> L_MaskDelimiter;
  std::array<QLineEdit*, 3> E_MaskDelimiter;
  std::array<QGroupBox*, 4> GB_Mask;
  std::array<QButtonGroup*, 4> maskKinds_;
  QLabel* L_Example;
  QLabel* ST_Example;
  QPushButton* B_OK;
  QPushButton* B_Cancel;
};

}  // namespace orv
