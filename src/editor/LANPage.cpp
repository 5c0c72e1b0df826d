/*
 * Builds the local-network page and moves its values between the controls and the device model. A
 * three-way mode choice (off, Ethernet, Wi-Fi) controls the rest. The Ethernet group holds a
 * nested DNS group, the Wi-Fi group takes the same place on the page, and three server rows sit
 * below them. Redraw_LAN fills the controls from the device, and UnLoad_LAN writes them back with
 * the same element numbers and zero-address convention. LAN_EnableElements is the one place that
 * shows, hides and enables groups, and it must run after any programmatic change of the mode
 * buttons.
 */
#include "editor/LANPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/PageControls.h"
#include "editor/PageHost.h"
#include "editor/TInputFilter.h"
#include "editor/TIpField.h"
#include "editor/rules/AddressForm.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TTextLabel.h"
#include "ui/TextCodec.h"

namespace orv {

namespace {

// Element numbers of `ip`.
constexpr int kIpAddress = 1;
// The gateway is element 2 and the mask element 3, while the page lists the mask row before the
// gateway row, so Redraw_LAN and UnLoad_LAN pick elements by these names, not by row order.
constexpr int kIpGateway = 2;
constexpr int kIpMask = 3;
constexpr int kIpDns = 4;

// A MAC address for reference: hex digits padded on the left to twelve, in groups of four joined by "-".
QString MacText(const std::string& stored) {
  std::string text = stored;
  // The normalisation rewrites the local copy, and that rewritten text is what gets returned.
  NormalizeGroupedText(text, "0123456789ABCDEFabcdef", '-', true, -12, 4, '0');
  return QString::fromLatin1(text.c_str());
}

}  // namespace

// All widgets exist once construction ends, but they hold only defaults until Redraw_LAN copies
// the device in.
TLANPage::TLANPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::LAN, tab) { Create_LAN(); }

void TLANPage::Create_LAN() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  auto* mode = new QWidget;
  mode->setObjectName("P_LAN_Mode");
  auto* modeLayout = new QHBoxLayout(mode);
  modeLayout->setContentsMargins(0, 0, 0, 0);
  off_ = new QRadioButton(QString::fromUtf8("Выкл."));
  off_->setObjectName("RB_LAN_OFF");
  eth_ = new QRadioButton("Ethernet");
  eth_->setObjectName("RB_LAN_ETH");
  wifi_ = new QRadioButton("Wi-Fi");
  wifi_->setObjectName("RB_LAN_WIFI");
  // The hint number rises by one per button: off gets 1301, Ethernet 1302 and Wi-Fi 1303.
  int hint = 1301;
  for (QRadioButton* rb : {off_, eth_, wifi_}) {
    ui::Set_Hint(rb, hint++);
    Watch(rb);
    modeLayout->addWidget(rb);
    // Only user clicks emit clicked; setChecked does not, which is why Redraw_LAN ends with its
    // own LAN_EnableElements call.
    QObject::connect(rb, &QRadioButton::clicked, this, [this] { LAN_EnableElements(); });
  }
  // With this default and the LAN_EnableElements call at the end of construction, a fresh page
  // shows only the "not used" group.
  off_->setChecked(true);
  modeLayout->addStretch(1);
  page->addWidget(mode);

  offGroup_ = MakeGroup("GB_LAN_OFF", "", 0);
  auto* offLayout = new QVBoxLayout(offGroup_);
  auto* offLabel = new ui::TTextLabel(QString::fromUtf8("Локальная сеть не используется"));
  offLabel->setObjectName("L_LAN_OFF");
  offLabel->setAlignment(Qt::AlignCenter);
  offLayout->addWidget(offLabel);
  page->addWidget(offGroup_);

  // Ethernet, with the DNS group inside it.
  ethernet_ = MakeGroup("GB_LAN_Ethernet", "Параметры Ethernet-подключения:", 1310);
  auto* eth = new QGridLayout(ethernet_);
  ethMac_ = new QLineEdit;
  ethMac_->setObjectName("E_LAN_Eth_MAC");
  // The MAC is for reference only: UnLoad_LAN never writes the MAC values back.
  ethMac_->setReadOnly(true);
  ethMac_->setFixedWidth(130);
  ui::Set_Hint(ethMac_, 1304);
  Watch(ethMac_);
  eth->addWidget(MakeLabel("МАС-адрес:", ethMac_, "L_LAN_Eth_MAC"), 0, 0);
  eth->addWidget(ethMac_, 0, 1, Qt::AlignLeft);
  dhcp_ = new QRadioButton(QString::fromUtf8("получить IP-адрес автоматически"));
  dhcp_->setObjectName("RB_LAN_DHCP");
  staticIp_ = new QRadioButton(QString::fromUtf8("Использовать адрес, маску сети и шлюз"));
  staticIp_->setObjectName("RB_LAN_StaticIP");
  ui::Set_Hint(dhcp_, 1311);
  ui::Set_Hint(staticIp_, 1312);
  for (QRadioButton* rb : {dhcp_, staticIp_}) {
    Watch(rb);
    QObject::connect(rb, &QRadioButton::clicked, this, [this] { RB_LAN_DHCP_Click(); });
  }
  dhcp_->setChecked(true);
  eth->addWidget(dhcp_, 1, 0, 1, 2);
  eth->addWidget(staticIp_, 2, 0, 1, 2);
  // Each entry points at the member it fills, so the loop below assigns ip_, mask_ and gateway_ in
  // that order.
  struct AddressRow {
    TIpField** field;
    const char* name;
    const char* label;
    int hint;
  };
  const AddressRow addresses[] = {{&ip_, "E_LAN_IP", "IP-адрес", 1313},
                                  {&mask_, "E_LAN_Mask", "Маска подсети", 1314},
                                  {&gateway_, "E_LAN_GateWay", "Шлюз сети", 1315}};
  int row = 3;
  for (const AddressRow& a : addresses) {
    *a.field = new TIpField(a.name);
    ui::Set_Hint(*a.field, a.hint);
    Watch(*a.field);
    // Rows 3, 4 and 5 map to ipLabels_ indices 0 to 2, and mid(2) drops the "E_" prefix, so
    // "E_LAN_IP" gets the label "L_LAN_IP".
    ipLabels_[row - 3] = MakeLabel(a.label, *a.field, "L_" + QString(a.name).mid(2));
    eth->addWidget(ipLabels_[row - 3], row, 0);
    eth->addWidget(*a.field, row, 1, Qt::AlignLeft);
    ++row;
  }
  dns_ = MakeGroup("GB_LAN_DNS", "Параметры DNS-сервера:", 1320);
  auto* dns = new QGridLayout(dns_);
  dnsAuto_ = new QRadioButton(QString::fromUtf8("Получить адрес DNS-сервера автоматически"));
  dnsAuto_->setObjectName("RB_LAN_DNS_Auto");
  dnsManual_ = new QRadioButton(QString::fromUtf8("Использовать DNS-сервер"));
  dnsManual_->setObjectName("RB_LAN_DNS_Manual");
  ui::Set_Hint(dnsAuto_, 1321);
  ui::Set_Hint(dnsManual_, 1322);
  for (QRadioButton* rb : {dnsAuto_, dnsManual_}) {
    Watch(rb);
    QObject::connect(rb, &QRadioButton::clicked, this, [this] { RB_LAN_DNS_Click(); });
  }
  dnsAuto_->setChecked(true);
  dnsServer_ = new TIpField("E_LAN_DNS");
  ui::Set_Hint(dnsServer_, 1323);
  Watch(dnsServer_);
  dns->addWidget(dnsAuto_, 0, 0, 1, 2);
  dns->addWidget(dnsManual_, 1, 0);
  dns->addWidget(dnsServer_, 1, 1, Qt::AlignLeft);
  // The DNS group lies inside the Ethernet grid, in column 2 across its six rows, so hiding the
  // Ethernet group in Wi-Fi mode hides DNS with it.
  eth->addWidget(dns_, 0, 2, 6, 1, Qt::AlignTop);
  eth->setColumnStretch(3, 1);
  page->addWidget(ethernet_);

  // Wi-Fi, in the place of the Ethernet group.
  wifiGroup_ = MakeGroup("GB_LAN_WiFi", "Параметры Wi-Fi-подключения:", 0);
  auto* wifi = new QGridLayout(wifiGroup_);
  struct TextRow {
    QLineEdit** field;
    const char* name;
    const char* label;
    int hint;
  };
  const TextRow texts[] = {{&wifiName_, "E_LAN_WiFi_Name", "SSID", 1330},
                           {&wifiPass_, "E_LAN_WiFi_Pass", "Пароль", 1331},
                           {&wifiMac_, "E_LAN_WiFi_MAC", "МАС-адрес:", 1305}};
  row = 0;
  for (const TextRow& t : texts) {
    *t.field = new QLineEdit;
    (*t.field)->setObjectName(t.name);
    (*t.field)->setFixedWidth(260);
    ui::Set_Hint(*t.field, t.hint);
    Watch(*t.field);
    wifi->addWidget(MakeLabel(t.label, *t.field, "L_" + QString(t.name).mid(2)), row, 0);
    wifi->addWidget(*t.field, row, 1, Qt::AlignLeft);
    ++row;
  }
  for (QLineEdit* field : {wifiName_, wifiPass_}) {
    // SSID and password are limited to 32 characters each.
    TInputFilter::Attach(field, rules::InputClass::None)->SetLimit(32);
    RefuseValueEnds(field);
  }
  wifiMac_->setReadOnly(true);
  wifiMac_->setFixedWidth(130);
  wifi->setColumnStretch(2, 1);
  page->addWidget(wifiGroup_);

  servers_ = MakeGroup("GB_LAN_Servers", "Параметры серверов приема сообщений:", 1340);
  auto* grid = new QGridLayout(servers_);
  for (int k = 1; k <= kServers; ++k) {
    const QString n = QString::number(k);
    // Each row's two radio buttons sit in a frame of their own, so that the rows choose independently.
    auto* frame = new QWidget;
    frame->setObjectName("P_LAN_Server" + n);
    auto* frameGrid = new QGridLayout(frame);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    TServerRow& r = rows_[k - 1];
    r = TServerRow::Build(frameGrid, 0, 6 + k);
    r.Dns->setFixedWidth(200);
    // Each row is labelled by its number, "№1" to "№3".
    grid->addWidget(MakeLabel(("№" + n.toStdString()).c_str(), r.IpChoice, "L_LAN_Server" + n), k - 1, 0);
    grid->addWidget(frame, k - 1, 1);
    grid->addWidget(MakeLabel("UDP-порт", r.Port, "L_LAN_Port" + n), k - 1, 2);
    grid->addWidget(r.Port, k - 1, 3);
    for (QWidget* w : {static_cast<QWidget*>(r.IpChoice), static_cast<QWidget*>(r.Ip),
                       static_cast<QWidget*>(r.DnsChoice), static_cast<QWidget*>(r.Dns), static_cast<QWidget*>(r.Port)})
      Watch(w);
    // k is captured by value, so each row re-enables only its own fields, and with the mode off
    // the row stays disabled.
    for (QRadioButton* rb : {r.IpChoice, r.DnsChoice})
      QObject::connect(rb, &QRadioButton::clicked, this, [this, k] { rows_[k - 1].EnableFields(Mode() != 0); });
  }
  grid->setColumnStretch(4, 1);
  page->addWidget(servers_);
  page->addStretch(1);
  LAN_EnableElements();
}

// The off button is never read: any state with neither Ethernet nor Wi-Fi checked counts as 0.
int TLANPage::Mode() const { return eth_->isChecked() ? 1 : wifi_->isChecked() ? 2 : 0; }

// The three address fields and their labels are editable only in static mode, and are greyed out
// under DHCP.
void TLANPage::RB_LAN_DHCP_Click() {
  const bool manual = staticIp_->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(ip_), static_cast<QWidget*>(mask_), static_cast<QWidget*>(gateway_)})
    w->setEnabled(manual);
  for (QLabel* label : ipLabels_) label->setEnabled(manual);
}

void TLANPage::RB_LAN_DNS_Click() { dnsServer_->setEnabled(dnsManual_->isChecked()); }

// The nested DHCP and DNS states are reapplied only when the mode is on. When it is off, disabling
// the outer groups already disables every child, and a later switch on restores the inner states
// through the two handlers.
void TLANPage::LAN_EnableElements() {
  const int mode = Mode();
  const bool on = mode != 0;
  for (QGroupBox* g : {ethernet_, dns_, wifiGroup_, servers_, offGroup_}) g->setEnabled(on);
  // In mode 0 the Ethernet group stays visible but disabled beside the off group. In mode 1 only
  // Ethernet shows, and in mode 2 only Wi-Fi.
  offGroup_->setVisible(!on);
  ethernet_->setVisible(mode != 2);
  wifiGroup_->setVisible(mode == 2);
  // The host hears the channel state on every call, including the one made at the end of each
  // redraw.
  Host().NotifyIPChannelSwitched(on);
  SetCaptionActive(ethernet_, mode == 1);
  SetCaptionActive(dns_, mode == 1);
  SetCaptionActive(wifiGroup_, mode == 2);
  SetCaptionActive(servers_, on);
  if (on) {
    RB_LAN_DHCP_Click();
    RB_LAN_DNS_Click();
  }
  for (const TServerRow& r : rows_) r.EnableFields(on);
}

void TLANPage::Redraw_LAN() {
  const T_Command_DEVICE& d = Device();
  // Any stored value other than 1 or 2 is shown as off.
  const int ie = d.Get_ie();
  (ie == 1 ? eth_ : ie == 2 ? wifi_ : off_)->setChecked(true);
  ethMac_->setText(MacText(d.Get_ma()));
  wifiMac_->setText(MacText(d.Get_mb()));
  ip_->SetStored(d.Get_ip(kIpAddress));
  mask_->SetStored(d.Get_ip(kIpMask));
  gateway_->SetStored(d.Get_ip(kIpGateway));
  const QString zero = QString::fromLatin1(rules::kZeroIpShown);
  // DHCP is inferred only when all three addresses show the zero form. A single non-zero one
  // selects static mode.
  const bool dhcp = ip_->Shown() == zero && mask_->Shown() == zero && gateway_->Shown() == zero;
  (dhcp ? dhcp_ : staticIp_)->setChecked(true);
  RB_LAN_DHCP_Click();
  dnsServer_->SetStored(d.Get_ip(kIpDns));
  (dnsServer_->Shown() == zero ? dnsAuto_ : dnsManual_)->setChecked(true);
  RB_LAN_DNS_Click();
  // The device keeps the Wi-Fi name and key in CP1251, and they are converted for display.
  wifiName_->setText(ui::FromCp1251(d.Get_ws()));
  wifiPass_->setText(ui::FromCp1251(d.Get_wk()));
  for (int k = 1; k <= kServers; ++k) rows_[k - 1].Load(d.LanServerAddress(k), d.LanServerPort(k));
  // The setChecked calls above emit no clicked, so the groups are synced here. This also reruns
  // the DHCP and DNS handlers when the mode is on.
  LAN_EnableElements();
}

void TLANPage::UnLoad_LAN() {
  T_Command_DEVICE& d = Device();
  // Writes 0, 1 or 2, which Redraw_LAN reads back to the same button.
  d.Set_ie(Mode());
  const std::string zero = rules::kZeroIpStored;
  const bool dhcp = dhcp_->isChecked();
  // Under DHCP the typed addresses are dropped and the zero form is stored, which is exactly what
  // Redraw_LAN recognises as DHCP on the next load.
  d.Set_ip(kIpAddress, dhcp ? zero : ip_->Stored());
  d.Set_ip(kIpMask, dhcp ? zero : mask_->Stored());
  d.Set_ip(kIpGateway, dhcp ? zero : gateway_->Stored());
  d.Set_ip(kIpDns, dnsAuto_->isChecked() ? zero : dnsServer_->Stored());
  d.Set_ws(ui::ToCp1251(wifiName_->text()));
  d.Set_wk(ui::ToCp1251(wifiPass_->text()));
  // The server rows are written whatever the mode, even with the network off.
  for (int k = 1; k <= kServers; ++k) {
    d.SetLanServerAddress(k, rows_[k - 1].Address());
    d.SetLanServerPort(k, rows_[k - 1].PortNumber());
  }
}

}  // namespace orv
