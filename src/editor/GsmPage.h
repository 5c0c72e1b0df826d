#pragma once
// The "GSM-дозвон" page: nine phones the device dials, each with its
// dialling mode, worded after the way alarms are dialled (with a data
// connection, by voice then with it, or by voice only); and the data protocol.

#include <cstdint>
#include <string>

#include "editor/TPage.h"

class QComboBox;

namespace orv {

namespace grid {
class TStringGrid;
class TGridDropDown;
class TGridMaskEdit;
}  // namespace grid

class TGsmPage : public TPage {
 public:
  TGsmPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_GSM(); }
  void UnLoad() override { UnLoad_GSM(); }

  void Redraw_GSM();
  void UnLoad_GSM();
  bool Check_GSM() { return Check(); }  // the page's rules (TPage::Check)

  void GSM_SavePhone(int r, const std::string& text);
  void GSM_SaveType(int r, std::int32_t code);
  // The mode list and every phone's mode cell in the wording of the current way.
  void GSM_PhoneType_Rebuld();
  void CB_GSM_DataModeChange();

  grid::TStringGrid* Grid() const { return grid_; }
  grid::TGridDropDown* TypeList() const { return typeList_; }

 private:
  void Create_GSM();

  QComboBox* dataMode_ = nullptr;
  QComboBox* protocol_ = nullptr;
  grid::TStringGrid* grid_ = nullptr;
  grid::TGridMaskEdit* phoneEdit_ = nullptr;
  grid::TGridDropDown* typeList_ = nullptr;
  bool loading_ = false;
};

}  // namespace orv
