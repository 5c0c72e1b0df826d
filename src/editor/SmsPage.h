#pragma once
// The "SMS" page: nine phones that receive event messages by SMS, each with
// its sending mode; the device name put into the messages, whether SMS
// duplicates or backs up the other channels, and the SMS alphabet.

#include <cstdint>
#include <string>

#include "editor/TPage.h"

class QLineEdit;
class QRadioButton;

namespace orv {

namespace grid {
class TStringGrid;
class TGridDropDown;
class TGridMaskEdit;
}  // namespace grid

class TSmsPage : public TPage {
 public:
  TSmsPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_SMS(); }
  void UnLoad() override { UnLoad_SMS(); }

  void Redraw_SMS();
  void UnLoad_SMS();
  bool Check_SMS() { return Check(); }  // the page's rules (TPage::Check)

  void SMS_SavePhone(int r, const std::string& text);
  void SMS_SaveType(int r, std::int32_t code);

  grid::TStringGrid* Grid() const { return grid_; }

 private:
  void Create_SMS();

  QLineEdit* name_ = nullptr;
  QRadioButton* modeDouble_ = nullptr;
  QRadioButton* modeRezerv_ = nullptr;
  QRadioButton* translit_ = nullptr;
  QRadioButton* cyrillic_ = nullptr;
  grid::TStringGrid* grid_ = nullptr;
  grid::TGridMaskEdit* phoneEdit_ = nullptr;
  grid::TGridDropDown* typeList_ = nullptr;
};

}  // namespace orv
