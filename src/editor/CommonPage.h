#pragma once
// The "Общие" page: the file key, the key-change key, the remote-control
// password, the phone numbers of the two SIM cards and their balance control.

#include "editor/TPage.h"
#include "model/T_Command_DEVICE.h"

namespace orv {

class TCommonPage : public TPage {
 public:
  TCommonPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Common(); }
  void UnLoad() override { UnLoad_Common(); }

  void Redraw_Common();
  void UnLoad_Common();
  bool Check_Common() { return Check(); }  // the page's rules (TPage::Check)

 private:
  void Create_Common();

  TFieldRow key_, keyOld_, password_;
  TFieldRow phone_[kSims];
  TFieldRow balancePhone_[kSims], balanceDelay_[kSims], balanceVal_[kSims];
};

}  // namespace orv
