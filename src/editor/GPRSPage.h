#pragma once
// The "GPRS" page: GPRS on or off; per SIM card the access point, login and
// password and three message servers; the equal link that makes SIM 2 use
// the servers of SIM 1.

#include <QObject>

#include "editor/TPage.h"
#include "editor/TServerRow.h"
#include "model/T_Command_DEVICE.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace orv {

class TGPRSPage : public QObject, public TPage {
 public:
  TGPRSPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_GPRS(); }
  void UnLoad() override { UnLoad_GPRS(); }

  void Redraw_GPRS();
  void UnLoad_GPRS();
  bool Check_GPRS() { return Check(); }  // the page's rules (TPage::Check)

  void GPRS_EnableElements();
  void GPRS_EqualElements();

  static constexpr int kRows = 3;  // server rows per SIM card

 private:
  void Create_GPRS();
  bool On() const;
  bool Equal() const;
  TServerRow& Row(int sim, int row) { return servers_[(sim - 1) * kRows + row - 1]; }
  void LoadServers(int sim);
  void StoreServers(int sim);
  void ServerClick(int index);
  void MirrorAddresses();
  void MirrorPorts();

  QRadioButton* off_ = nullptr;
  QRadioButton* on_ = nullptr;
  QGroupBox* sim_[kSims] = {};
  QGroupBox* serverGroups_[kSims] = {};
  TFieldRow apn_[kSims], login_[kSims], password_[kSims];
  QCheckBox* equal_ = nullptr;
  TServerRow servers_[kSims * kRows];
  bool loading_ = false;
  bool mirroring_ = false;
};

}  // namespace orv
