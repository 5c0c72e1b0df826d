#pragma once
// The "Реле" page: the relay's mode, run time and driving partitions in a
// one-row grid, and the two switches for the panic loops and the tamper.

#include <cstdint>

#include "editor/TPage.h"
#include "model/T_Command_DEVICE.h"

class QCheckBox;

namespace orv {

namespace grid {
class TStringGrid;
class TGridCheckList;
class TGridDropDown;
class TGridMaskEdit;
}  // namespace grid

class TRelePage : public TPage {
 public:
  TRelePage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Rele(); }
  void UnLoad() override { UnLoad_Rele(); }

  void Redraw_Rele();
  void UnLoad_Rele();
  bool Check_Rele() { return Check(); }  // the page's rules (TPage::Check)

  // Save operations of relay row r: store into the configuration by the row
  // rules (rules/RowRules.h) and draw the row again.
  void Reles_SaveType(int r, std::int32_t mode);
  void Reles_SaveDelay(int r, std::int32_t seconds);
  void Reles_SaveParts(int r, PartitionSet set);

  grid::TStringGrid* Grid() const { return grid_; }

 private:
  void Create_Rele();
  // Row r from the configuration: cell texts and which cells can be edited.
  void DrawRow(int r);

  grid::TStringGrid* grid_ = nullptr;
  grid::TGridDropDown* modeList_ = nullptr;
  grid::TGridMaskEdit* timeEdit_ = nullptr;
  grid::TGridCheckList* partChecks_ = nullptr;
  grid::TGridDropDown* partList_ = nullptr;
  QCheckBox* activeKTS_ = nullptr;
  QCheckBox* activeTamper_ = nullptr;
};

}  // namespace orv
