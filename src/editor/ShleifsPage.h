#pragma once
// The "Шлейфы" page: the grid of the four alarm loops (type, alarm delay,
// name, partition) and the settings of all loops: exit delay, the "ВХОД"
// message switch and the number of alarm repetitions.

#include <cstdint>
#include <string>

#include "editor/TPage.h"

class QCheckBox;
class QComboBox;

namespace orv {

namespace grid {
class TStringGrid;
class TGridDropDown;
class TGridMaskEdit;
}  // namespace grid

class TShleifsPage : public TPage {
 public:
  TShleifsPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Shleifs(); }
  void UnLoad() override { UnLoad_Shleifs(); }

  void Redraw_Shleifs();
  void UnLoad_Shleifs();
  bool Check_Shleifs() { return Check(); }  // the page's rules (TPage::Check)

  // Save operations of loop row r: store into the configuration by the row
  // rules (rules/RowRules.h) and draw the row again.
  void Shleifs_SaveType(int r, std::int32_t type);
  void Shleifs_SaveDelay(int r, std::int32_t seconds);
  void Shleifs_SavePart(int r, int partition);
  void Shleifs_SaveName(int r, const std::string& text);

  grid::TStringGrid* Grid() const { return grid_; }

 private:
  void Create_Shleifs();
  void WriteRowNumber(int r);
  // Row r from the configuration: cell texts and which cells can be edited.
  void DrawRow(int r);

  grid::TStringGrid* grid_ = nullptr;
  grid::TGridDropDown* typeList_ = nullptr;
  grid::TGridMaskEdit* delayEdit_ = nullptr;
  grid::TGridMaskEdit* nameEdit_ = nullptr;
  grid::TGridDropDown* partList_ = nullptr;
  TFieldRow exitDelay_;
  QCheckBox* enterEnable_ = nullptr;
  QComboBox* alarmRepeat_ = nullptr;
};

}  // namespace orv
