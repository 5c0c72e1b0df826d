#pragma once
// The "Ключи" page: the 250 users of the device with their names, modes,
// control codes and partitions. Codes are shown masked unless the operator
// asks to see them, typed or read from the iButton reader into the open code
// editor; a code that another key already has is refused at once with a
// short notice over the cell. A tool removes chosen partitions from every key.

#include <QPointer>
#include <QString>
#include <cstdint>
#include <string>

#include "editor/TPage.h"
#include "model/T_Command_DEVICE.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace orv {

namespace grid {
class TStringGrid;
class TGridCheckList;
class TGridDropDown;
class TGridMaskEdit;
}  // namespace grid

class TKeysPage : public TPage {
 public:
  TKeysPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Keys(); }
  void UnLoad() override {}  // every cell is stored as it is edited

  void Redraw_Keys();
  bool Check_Keys() { return Check(); }  // the page's rules (TPage::Check)

  // Save operations of key row r: store into the configuration and rewrite the row.
  void Keys_SaveName(int r, const std::string& text);
  void Keys_SaveType(int r, int mode);
  void Keys_SaveCode(int r, const std::string& text);
  void Keys_SaveParts(int r, PartitionSet set);
  // Removes the partitions marked in the clear-partitions list from every key.
  void KEY_ClearParts();

  void CB_HideKeyCodesClick();
  void B_KeyPartClearClick();
  void B_KeyPartClearNowMouseDown();

  bool HideCodes() const { return hideCodes_; }
  grid::TStringGrid* Grid() const { return grid_; }
  grid::TGridMaskEdit* CodeEditor() const { return codeEdit_; }
  grid::TGridMaskEdit* NameEditor() const { return nameEdit_; }
  grid::TGridCheckList* PartClearList() const { return clearList_; }

 private:
  void Create_Keys();
  void WriteRow(int r);
  void ShowDoubleMessage(int r, int other);
  void HideDoubleMessage();
  void CLB_Key_ClearPart_Hide(bool clear);
  void PlaceBottomControls();

  bool hideCodes_ = true;
  grid::TStringGrid* grid_ = nullptr;
  grid::TGridMaskEdit* nameEdit_ = nullptr;
  grid::TGridDropDown* typeList_ = nullptr;
  grid::TGridMaskEdit* codeEdit_ = nullptr;
  grid::TGridCheckList* partChecks_ = nullptr;
  grid::TGridCheckList* clearList_ = nullptr;
  QCheckBox* hideBox_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* clearNowButton_ = nullptr;
  QLabel* messText_ = nullptr;
  QTimer* hideTimer_ = nullptr;

  friend class TKeyCodeDelegate;
};

}  // namespace orv
