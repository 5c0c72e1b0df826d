#pragma once
// The "LAN" page: the local-network link off, over Ethernet or over Wi-Fi;
// the interface addresses (DHCP or static, DNS server), the Wi-Fi network,
// the MAC addresses for reference, and three message servers.

#include <QObject>

#include "editor/TPage.h"
#include "editor/TServerRow.h"

class QGroupBox;
class QRadioButton;

namespace orv {

class TIpField;

class TLANPage : public QObject, public TPage {
 public:
  TLANPage(PageHost& host, QWidget* tab);

  void Redraw() override { Redraw_LAN(); }
  void UnLoad() override { UnLoad_LAN(); }

  void Redraw_LAN();
  void UnLoad_LAN();
  bool Check_LAN() { return Check(); }  // the page's rules (TPage::Check)

  void LAN_EnableElements();
  void RB_LAN_DHCP_Click();
  void RB_LAN_DNS_Click();

  static constexpr int kServers = 3;

 private:
  void Create_LAN();
  int Mode() const;  // 0 off, 1 Ethernet, 2 Wi-Fi

  QRadioButton* off_ = nullptr;
  QRadioButton* eth_ = nullptr;
  QRadioButton* wifi_ = nullptr;
  QGroupBox* ethernet_ = nullptr;
  QGroupBox* dns_ = nullptr;
  QGroupBox* wifiGroup_ = nullptr;
  QGroupBox* offGroup_ = nullptr;
  QGroupBox* servers_ = nullptr;
  QLineEdit* ethMac_ = nullptr;
  QRadioButton* dhcp_ = nullptr;
  QRadioButton* staticIp_ = nullptr;
  TIpField* ip_ = nullptr;
  TIpField* mask_ = nullptr;
  TIpField* gateway_ = nullptr;
  QLabel* ipLabels_[3] = {};
  QRadioButton* dnsAuto_ = nullptr;
  QRadioButton* dnsManual_ = nullptr;
  TIpField* dnsServer_ = nullptr;
  QLineEdit* wifiName_ = nullptr;
  QLineEdit* wifiPass_ = nullptr;
  QLineEdit* wifiMac_ = nullptr;
  TServerRow rows_[kServers];
};

}  // namespace orv
