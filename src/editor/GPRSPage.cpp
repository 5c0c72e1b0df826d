/*
 * Builds the GPRS page and keeps its controls consistent. The on/off choice enables or disables
 * every group and tells the host. The equal box locks SIM 2's server rows and copies SIM 1's
 * servers into them through the device data. Redraw_GPRS and UnLoad_GPRS move values to and from
 * T_Command_DEVICE, with the server rows going through LoadServers and StoreServers. While equal
 * is checked, edits are mirrored into SIM 2's fields. The loading_ and mirroring_ flags stop that
 * mirroring during loads and during its own writes.
 */
#include "editor/GPRSPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/PageControls.h"
#include "editor/PageHost.h"
#include "editor/TIpField.h"
#include "editor/rules/AddressForm.h"
#include "editor/rules/GPRSRules.h"
#include "model/T_Command_DEVICE.h"
#include "ui/HintTable.h"
#include "ui/TextCodec.h"

namespace orv {

using rules::InputClass;

TGPRSPage::TGPRSPage(PageHost& host, QWidget* tab) : TPage(host, rules::PageId::GPRS, tab) { Create_GPRS(); }

void TGPRSPage::Create_GPRS() {
  auto* page = new QVBoxLayout(Tab());
  page->setSpacing(5);

  auto* mode = new QWidget;
  mode->setObjectName("P_GPRS_Mode");
  auto* modeLayout = new QHBoxLayout(mode);
  modeLayout->setContentsMargins(0, 0, 0, 0);
  off_ = new QRadioButton(QString::fromUtf8("Выкл."));
  off_->setObjectName("RB_GPRS_OFF");
  on_ = new QRadioButton(QString::fromUtf8("Вкл."));
  on_->setObjectName("RB_GPRS_ON");
  for (QRadioButton* rb : {off_, on_}) {
    ui::Set_Hint(rb, 1201);
    Watch(rb);
    modeLayout->addWidget(rb);
    // The enable rules run before the equal rules, because GPRS_EnableElements turns SIM 2's
    // server group on and GPRS_EqualElements must then turn it off again when equal is checked.
    QObject::connect(rb, &QRadioButton::clicked, this, [this] {
      GPRS_EnableElements();
      GPRS_EqualElements();
    });
  }
  // Off is the state shown before the first redraw.
  off_->setChecked(true);
  modeLayout->addStretch(1);
  page->addWidget(mode);

  // The two SIM groups with the equal link between them.
  auto* sims = new QHBoxLayout;
  equal_ = new QCheckBox("=");
  equal_->setObjectName("CB_GPRS_Equal");
  ui::Set_Hint(equal_, 1225);
  Watch(equal_);
  // clicked fires only on operator clicks, so setChecked in Redraw_GPRS does not reach this.
  QObject::connect(equal_, &QCheckBox::clicked, this, [this] { GPRS_EqualElements(); });
  for (int sim = 1; sim <= kSims; ++sim) {
    const int i = sim - 1;
    const QString n = QString::number(sim);
    sim_[i] = MakeGroup(sim == 1 ? "GB_GPRS_SIM1" : "GB_GPRS_SIM2",
                        sim == 1 ? "Параметры GPRS SIM-карты №1:" : "Параметры GPRS SIM-карты №2:", 1210);
    auto* grid = new QGridLayout(sim_[i]);
    apn_[i] = AddRow(grid, 0, "E_GPRS_APN" + n, "APN-сервер", "", 20, InputClass::None, 1211);
    login_[i] = AddRow(grid, 1, "E_GPRS_Login" + n, sim == 1 ? "Логин " : "Логин", "", 20, InputClass::None, 1212);
    password_[i] =
        AddRow(grid, 2, "E_GPRS_Password" + n, sim == 1 ? "Пароль " : "Пароль", "", 20, InputClass::None, 1213);
    for (const TFieldRow* r : {&apn_[i], &login_[i], &password_[i]}) {
      r->Field->setFixedWidth(160);
      RefuseValueEnds(r->Field);
    }
    sims->addWidget(sim_[i]);
    if (sim == 1) {
      auto* link = new QVBoxLayout;
      QLabel* label = MakeLabel(" =", equal_, "L_GPRS_Equal1");
      FlipOnClick(label, equal_);
      link->addStretch(1);
      link->addWidget(label);
      link->addWidget(equal_);
      link->addStretch(1);
      sims->addLayout(link);
    }
  }
  page->addLayout(sims);

  auto* servers = new QHBoxLayout;
  for (int sim = 1; sim <= kSims; ++sim) {
    const int i = sim - 1;
    serverGroups_[i] =
        MakeGroup(sim == 1 ? "GB_GPRS_Servers1" : "GB_GPRS_Servers2",
                  sim == 1 ? "Серверы приема сообщений SIM-карты №1" : "Серверы приема сообщений SIM-карты №2", 1220);
    auto* column = new QVBoxLayout(serverGroups_[i]);
    for (int row = 1; row <= kRows; ++row) {
      // Server numbers run 1..6 across both cards: SIM 2 row 1 gets (2 - 1) * 3 + 1 = 4.
      const QString number = QString::number((sim - 1) * kRows + row);
      auto* box = new QGroupBox(QString::fromUtf8("№%1:").arg(row));
      box->setObjectName("GB_GPRS_Server" + number);
      ui::Set_Hint(box, 1221);
      auto* grid = new QGridLayout(box);
      TServerRow& r = Row(sim, row);
      r = TServerRow::Build(grid, 0, (sim - 1) * kRows + row);
      r.Dns->setFixedWidth(150);
      grid->addWidget(MakeLabel("UDP-порт", r.Port, "L_GPRS_Port" + number), 1, 2);
      grid->addWidget(r.Port, 1, 3, Qt::AlignLeft);
      for (QWidget* w :
           {static_cast<QWidget*>(r.IpChoice), static_cast<QWidget*>(r.Ip), static_cast<QWidget*>(r.DnsChoice),
            static_cast<QWidget*>(r.Dns), static_cast<QWidget*>(r.Port)})
        Watch(w);
      // Zero-based index for ServerClick: SIM 2 row 3 gives 5, which decodes back as 5 / 3 + 1 = 2
      // and 5 % 3 + 1 = 3.
      const int index = (sim - 1) * kRows + row - 1;
      for (QRadioButton* rb : {r.IpChoice, r.DnsChoice})
        QObject::connect(rb, &QRadioButton::clicked, this, [this, index] { ServerClick(index); });
      // The fields of SIM 2's rows are connected too, but the copy always runs from SIM 1 to SIM
      // 2, and mirroring_ stops the writes into SIM 2 from starting it again.
      for (QLineEdit* field : {static_cast<QLineEdit*>(r.Ip), r.Dns})
        QObject::connect(field, &QLineEdit::textChanged, this, [this] { MirrorAddresses(); });
      QObject::connect(r.Port, &QLineEdit::textChanged, this, [this] { MirrorPorts(); });
      column->addWidget(box);
    }
    servers->addWidget(serverGroups_[i]);
  }
  page->addLayout(servers);
  page->addStretch(1);
  // The rules are applied once so the page starts consistent with GPRS off.
  GPRS_EnableElements();
  GPRS_EqualElements();
}

bool TGPRSPage::On() const { return on_->isChecked(); }
bool TGPRSPage::Equal() const { return equal_->isChecked(); }

void TGPRSPage::LoadServers(int sim) {
  // The previous value is restored rather than cleared, so a call made while Redraw_GPRS already
  // holds loading_ leaves it set.
  const bool wasLoading = loading_;
  loading_ = true;  // no mirroring while rows are loaded
  for (int row = 1; row <= kRows; ++row)
    Row(sim, row).Load(Device().ServerAddress(sim, row), Device().ServerPort(sim, row));
  loading_ = wasLoading;
}

void TGPRSPage::StoreServers(int sim) {
  for (int row = 1; row <= kRows; ++row) {
    Device().SetServerAddress(sim, row, Row(sim, row).Address());
    Device().SetServerPort(sim, row, Row(sim, row).PortNumber());
  }
}

void TGPRSPage::Redraw_GPRS() {
  const T_Command_DEVICE& d = Device();
  for (int sim = 1; sim <= kSims; ++sim) {
    apn_[sim - 1].Field->setText(ui::FromCp1251(rules::ShownText(d.Get_ga(sim))));
    login_[sim - 1].Field->setText(ui::FromCp1251(rules::ShownText(d.Get_gl(sim))));
    password_[sim - 1].Field->setText(ui::FromCp1251(rules::ShownText(d.Get_gp(sim))));
  }
  // Set around both loads and the check changes. It is cleared before the rules run, so any
  // mirroring they cause is allowed.
  loading_ = true;
  LoadServers(1);
  LoadServers(2);
  // setChecked does not emit clicked: the click reactions stay silent, and
  // the rules are applied once below.
  equal_->setChecked(rules::GPRSServersEqual(d));
  (d.Get_sm() ? on_ : off_)->setChecked(true);
  loading_ = false;
  // When equal is on, GPRS_EqualElements stores SIM 1's rows and overwrites SIM 2's servers in the
  // device with them.
  GPRS_EnableElements();
  GPRS_EqualElements();
}

void TGPRSPage::UnLoad_GPRS() {
  T_Command_DEVICE& d = Device();
  d.Set_sm(On());
  for (int sim = 1; sim <= kSims; ++sim) {
    d.Set_ga(sim, rules::StoredText(ui::ToCp1251(apn_[sim - 1].Field->text())));
    d.Set_gl(sim, rules::StoredText(ui::ToCp1251(login_[sim - 1].Field->text())));
    d.Set_gp(sim, rules::StoredText(ui::ToCp1251(password_[sim - 1].Field->text())));
  }
  // Both cards are stored. When equal is on, SIM 2's rows already hold the copy of SIM 1.
  StoreServers(1);
  StoreServers(2);
}

void TGPRSPage::GPRS_EnableElements() {
  const bool on = On();
  // The host is told on every call, even if the state has not changed.
  Host().NotifyIPChannelSwitched(on);
  for (QGroupBox* g : {sim_[0], sim_[1], serverGroups_[0], serverGroups_[1]}) {
    g->setEnabled(on);
    SetCaptionActive(g, on);
  }
  equal_->setEnabled(on);
  for (int sim = 1; sim <= kSims; ++sim)
    for (int row = 1; row <= kRows; ++row) Row(sim, row).EnableFields(on && (sim == 1 || !Equal()));
}

void TGPRSPage::GPRS_EqualElements() {
  const bool on = On();
  // With GPRS off, SIM 2's group keeps the disabled state GPRS_EnableElements gave it.
  if (on) {
    serverGroups_[1]->setEnabled(!Equal());
    SetCaptionActive(serverGroups_[1], !Equal());
  }
  for (int row = 1; row <= kRows; ++row) Row(2, row).EnableFields(on && !Equal());
  // The copy runs even with GPRS off. SIM 1's rows are stored, each address and port is copied to
  // SIM 2 in the device, and SIM 2's rows are reloaded from it. The disabling is applied last so
  // it holds after the reload.
  if (Equal()) {
    StoreServers(1);
    T_Command_DEVICE& d = Device();
    for (int row = 1; row <= kRows; ++row) {
      d.SetServerAddress(2, row, d.ServerAddress(1, row));
      d.SetServerPort(2, row, d.ServerPort(1, row));
    }
    LoadServers(2);
    for (int row = 1; row <= kRows; ++row) Row(2, row).EnableFields(false);
  }
}

void TGPRSPage::ServerClick(int index) {
  const int sim = index / kRows + 1;
  const int row = index % kRows + 1;
  TServerRow& r = Row(sim, row);
  // The same rule as GPRS_EnableElements: SIM 2 rows stay locked while equal is on.
  r.EnableFields(On() && (sim == 1 || !Equal()));
  // With equal on, SIM 1's IP/DNS choice is copied to SIM 2's row of the same number, and that row
  // is locked again.
  if (sim == 1 && Equal()) {
    TServerRow& mirror = Row(2, row);
    (r.IsIp() ? mirror.IpChoice : mirror.DnsChoice)->setChecked(true);
    mirror.EnableFields(false);
  }
}

void TGPRSPage::MirrorAddresses() {
  if (!Equal() || loading_ || mirroring_) return;
  mirroring_ = true;
  // Every row is copied, not only the one that was edited.
  for (int row = 1; row <= kRows; ++row) {
    Row(2, row).Ip->setText(Row(1, row).Ip->Shown());
    Row(2, row).Dns->setText(Row(1, row).Dns->text());
  }
  mirroring_ = false;
}

void TGPRSPage::MirrorPorts() {
  if (!Equal() || loading_ || mirroring_) return;
  mirroring_ = true;
  // Same guards as MirrorAddresses; all three ports of SIM 1 are copied to SIM 2.
  for (int row = 1; row <= kRows; ++row) Row(2, row).Port->setText(Row(1, row).Port->text());
  mirroring_ = false;
}

}  // namespace orv
