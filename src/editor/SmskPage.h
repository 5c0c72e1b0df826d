#pragma once
// The "SMS-К" page: nine phones that receive an SMS when chosen keys arm or
// disarm, each with its set of at most five keys, chosen from a list of the
// 250 key captions kept in step with the key names.

#include <string>

#include "editor/TPage.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

namespace grid {
class TStringGrid;
class TGridCheckList;
class TGridMaskEdit;
}  // namespace grid

class TSmskPage : public TPage {
 public:
  TSmskPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_SMSK(); }
  void UnLoad() override {}  // every cell is stored as it is edited

  void Redraw_SMSK();
  bool Check_SMSK() { return Check(); }  // the page's rules (TPage::Check)

  void SMSK_SavePhone(int r, const std::string& text);
  // Keeps the five lowest keys of the set (the device holds five).
  void SMSK_SaveKeys(int r, const KeySet& keys);
  // Renames item k of the key list to the key's caption.
  void SMSK_Redraw_KeyName(int k);
  void KeyCaptionChanged(int key) override { SMSK_Redraw_KeyName(key); }

  grid::TStringGrid* Grid() const { return grid_; }
  grid::TGridCheckList* KeyList() const { return keyList_; }

 private:
  void Create_SMSK();
  void FitKeyList(int col);

  grid::TStringGrid* grid_ = nullptr;
  grid::TGridMaskEdit* phoneEdit_ = nullptr;
  grid::TGridCheckList* keyList_ = nullptr;
};

}  // namespace orv
