#pragma once
// The "Индикация" page: the periodic duty-mode message, the remote indicator
// and the buzzer, the indication mode, and the SNMP service.

#include "editor/TPage.h"

class QCheckBox;
class QComboBox;
class QSlider;

namespace orv {

class TIpField;

class TIndicPage : public TPage {
 public:
  TIndicPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_Indic(); }
  void UnLoad() override { UnLoad_Indic(); }

  void Redraw_Indic();
  void UnLoad_Indic();
  bool Check_Indic() { return Check(); }  // the page's rules (TPage::Check)

  void CB_Indic_DutyActiveClick();
  void TB_Indic_IntZummerChange();
  void E_Indic_ZoneChange(int entry);

 private:
  void Create_Indic();

  QCheckBox* dutyActive_ = nullptr;
  TFieldRow dutyDelay_, extIndic_;
  QComboBox* indicatorPartition_ = nullptr;
  QSlider* zummer_ = nullptr;
  QLabel* zummerText_ = nullptr;
  QComboBox* mode_ = nullptr;
  TFieldRow community_, portMng_, trapLoop_, portAgent_;
  QCheckBox* trapEnabled_ = nullptr;
  TIpField* addrMng_ = nullptr;
};

}  // namespace orv
